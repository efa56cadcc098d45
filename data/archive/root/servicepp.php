<?php
// PayPal's notification of a payment, and the page a shopper returns to.
require __DIR__ . '/config.inc.php';
require WL_PHP . '/store.inc.php';
require_once WL_PHP . '/checkoutstart.inc.php';
wl_gateway_require('ppwps');
require_once (WL_MODE === 'hosted' ? WL_VTDATA . '/datahosted' : WL_DATA) . '/resultppwps.inc.php';

if (isset($_GET['return'])) {
    wl_checkout_final(isset($_GET['invoice']) && is_string($_GET['invoice']) ? $_GET['invoice'] : '');
} else {
    wl_ppwps_notification();
}
