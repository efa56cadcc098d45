<?php defined('WL_STORE') or exit;
// WorldPay's payment response: it carries the installation's callback password, which must be the
// shop's, and the order counts only when its amount, currency and order match.

function wl_wpay_notification()
{
    $settings = wl_gateway_settings('wpay');
    $field = function ($name) {
        return isset($_POST[$name]) && is_string($_POST[$name]) ? $_POST[$name] : '';
    };
    $password = (string) $settings['passwordworldpay'];
    if ($_SERVER['REQUEST_METHOD'] !== 'POST' || $password === '' || !hash_equals($password, $field('callbackPW'))
        || !hash_equals((string) $settings['accountworldpay'], $field('instId'))) {
        http_response_code(403);
    } elseif ($field('transStatus') === 'Y') {
        wl_gateway_answer(wl_order_confirm($field('cartId'), 'wpay', $field('amount'), $field('currency'),
                                           $field('transId')));
    }
}
