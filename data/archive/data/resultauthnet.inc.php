<?php defined('WL_STORE') or exit;
// Authorize.Net's response: x_MD5_Hash = MD5(hash value, login, transaction, amount) in upper case,
// with the shop's transaction key as the hash value. The order counts only when that verifies and
// its amount, currency and order match; the hash leaves the order out, so the transaction and its
// hash pay only the first order they are sent with. Answers the order's id.

function wl_authnet_response()
{
    $settings = wl_gateway_settings('authnet');
    $field = function ($name) {
        return isset($_POST[$name]) && is_string($_POST[$name]) ? $_POST[$name] : '';
    };
    $key = (string) $settings['authorizekey'];
    $login = (string) $settings['authorizeuser'];
    $expected = strtoupper(md5($key . $login . $field('x_trans_id') . $field('x_amount')));
    if ($_SERVER['REQUEST_METHOD'] !== 'POST' || $key === '' || !hash_equals($expected, strtoupper($field('x_MD5_Hash')))) {
        http_response_code(403);
    } elseif ($field('x_response_code') === '1') {
        $currency = $field('x_currency_code') !== '' ? $field('x_currency_code') : (string) wl_config('currency');
        // Test transactions all carry the id "0", which therefore binds no order.
        $test = !empty($settings['authorizetest']) && $field('x_trans_id') === '0';
        wl_gateway_answer(wl_order_confirm($field('x_invoice_num'), 'authnet', $field('x_amount'), $currency,
                                           $field('x_trans_id'), !$test, $field('x_MD5_Hash')));
    }
    return $field('x_invoice_num');
}
