<?php defined('WL_STORE') or exit;
// PayPal's payment notification: the store sends it back to PayPal, which must answer "VERIFIED";
// then the payment must be completed, to the shop's account, with the order's amount and currency.

function wl_ppwps_verified($body)
{
    $addresses = require WL_PHP . '/gateways.inc.php';
    $context = stream_context_create(array('http' => array(
        'method' => 'POST', 'timeout' => 30, 'ignore_errors' => true,
        'header' => "Content-Type: application/x-www-form-urlencoded\r\nConnection: close\r\n",
        'content' => 'cmd=_notify-validate&' . $body)));
    $answer = @file_get_contents($addresses['ppwps']['validate'], false, $context);
    return is_string($answer) && trim($answer) === 'VERIFIED';
}

function wl_ppwps_notification()
{
    $field = function ($name) {
        return isset($_POST[$name]) && is_string($_POST[$name]) ? $_POST[$name] : '';
    };
    $account = (string) wl_gateway_settings('ppwps')['account'];
    if ($_SERVER['REQUEST_METHOD'] !== 'POST' || $field('payment_status') !== 'Completed'
        || strcasecmp($account, $field('receiver_email')) !== 0 || !wl_order_id_valid($field('invoice'))
        || wl_pending_order($field('invoice')) === null) {
        return;
    }
    if (wl_ppwps_verified(file_get_contents('php://input'))) {
        wl_order_confirm($field('invoice'), 'ppwps', $field('mc_gross'), $field('mc_currency'), $field('txn_id'));
    }
}
