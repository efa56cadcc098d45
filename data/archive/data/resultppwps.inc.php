<?php defined('WL_STORE') or exit;
// PayPal's notification of a Website Payments Standard payment, which must be made to the shop's
// account.
require_once WL_PHP . '/paypalipn.inc.php';

function wl_ppwps_notification()
{
    wl_paypal_notification('ppwps', (string) wl_gateway_settings('ppwps')['account']);
}
