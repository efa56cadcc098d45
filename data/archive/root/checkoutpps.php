<?php
// Pays the cart through PayPal Website Payments Standard.
require __DIR__ . '/config.inc.php';
require WL_PHP . '/store.inc.php';
require_once WL_PHP . '/checkoutstart.inc.php';
require_once WL_DATA . '/goppwps.inc.php';

wl_checkout_start('ppwps', 'cart_pp_1', 'wl_ppwps_fields');
