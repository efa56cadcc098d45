<?php defined('WL_STORE') or exit;
// PayPal's payment notification, for both of its ways to pay: the store sends it back to PayPal,
// which must answer "VERIFIED"; then a completed payment is recorded (as its order's payment, or
// as an unmatched payment) when it was made to the shop: Website Payments Standard's to the account
// $receiver; Express Checkout's, whose account address the settings do not hold, as a transaction
// that PayPal's API, asked with the shop's credentials, knows as completed (it answers only for
// payments to that account), with the amount, currency and order that the API gives. PayPal sends
// a notification again until it is answered 200, so while the store cannot check or record it, it
// answers an error.
require_once WL_PHP . '/paypalexpress.inc.php';

function wl_paypal_notification($gateway, $receiver = null)
{
    $field = function ($name) {
        return isset($_POST[$name]) && is_string($_POST[$name]) ? $_POST[$name] : '';
    };
    if ($_SERVER['REQUEST_METHOD'] !== 'POST') {
        wl_fail(405);
    }
    $answer = wl_gateway_post(wl_gateway_address($gateway, 'validate'),
                              'cmd=_notify-validate&' . file_get_contents('php://input'));
    if ($answer === null) {
        error_log('Wareloom store: PayPal cannot be reached to check a payment notification; PayPal will send it again.');
        wl_fail(503, 'checkout_gateway_error');
    }
    if (trim($answer) !== 'VERIFIED' || ($receiver !== null && strcasecmp($receiver, $field('receiver_email')) !== 0)) {
        http_response_code(403);
        return;
    }
    if ($field('payment_status') !== 'Completed') {
        return;
    }
    $payment = array($field('invoice'), $field('mc_gross'), $field('mc_currency'));
    if ($receiver === null) {
        $payment = wl_ppec_transaction($field('txn_id'));
        if ($payment === false) {
            http_response_code(403);
            return;
        }
    }
    wl_gateway_answer(wl_order_confirm($payment[0], $gateway, $payment[1], $payment[2], $field('txn_id')));
}
