<?php defined('WL_STORE') or exit;
// PayPal's payment notification, for both of its ways to pay: the store sends it back to PayPal,
// which must answer "VERIFIED"; then the payment must be completed, for a pending order of that
// gateway, with the order's amount and currency, and made to the shop: Website Payments Standard's
// to the account $receiver; Express Checkout's, whose account address the settings do not hold, as
// the transaction that PayPal's API gave the store for the order (wl_pending_awaits), which PayPal
// answers only for payments to the account of the shop's credentials.

function wl_paypal_notification($gateway, $receiver = null)
{
    $field = function ($name) {
        return isset($_POST[$name]) && is_string($_POST[$name]) ? $_POST[$name] : '';
    };
    $pending = wl_order_id_valid($field('invoice')) ? wl_pending_order($field('invoice')) : null;
    if ($_SERVER['REQUEST_METHOD'] !== 'POST' || $field('payment_status') !== 'Completed' || $pending === null
        || ($receiver !== null && strcasecmp($receiver, $field('receiver_email')) !== 0)
        || ($receiver === null && !isset($pending['awaits']))) {
        return;
    }
    $answer = wl_gateway_post(wl_gateway_address($gateway, 'validate'),
                              'cmd=_notify-validate&' . file_get_contents('php://input'));
    if ($answer !== null && trim($answer) === 'VERIFIED') {
        wl_order_confirm($field('invoice'), $gateway, $field('mc_gross'), $field('mc_currency'), $field('txn_id'));
    }
}
