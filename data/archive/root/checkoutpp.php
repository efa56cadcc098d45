<?php
// Pays the cart through PayPal Express Checkout, and takes the payment when the shopper returns.
require __DIR__ . '/config.inc.php';
require WL_PHP . '/store.inc.php';
require_once WL_PHP . '/paypalexpress.inc.php';

if (isset($_GET['return'])) {
    wl_gateway_require('ppec');
    wl_checkout_final(wl_ppec_return());
} else {
    wl_checkout_start('ppec', 'cart_pp_2', 'wl_ppec_fields');
}
