<?php
// PayPal's notification of a payment, and the page a Website Payments Standard shopper returns to.
// Express Checkout's notifications say so in their transaction type.
require __DIR__ . '/config.inc.php';
require WL_PHP . '/store.inc.php';
require_once WL_PHP . '/checkoutstart.inc.php';

if (!isset($_GET['return']) && isset($_POST['txn_type']) && $_POST['txn_type'] === 'express_checkout') {
    wl_gateway_require('ppec');
    require_once WL_PHP . '/paypalipn.inc.php';
    wl_paypal_notification('ppec');
    exit;
}
wl_gateway_require('ppwps');
require_once wl_result_script(WL_DATA, 'resultppwps.inc.php');

if (isset($_GET['return'])) {
    wl_checkout_final(isset($_GET['invoice']) && is_string($_GET['invoice']) ? $_GET['invoice'] : '');
} else {
    wl_ppwps_notification();
}
