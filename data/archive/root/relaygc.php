<?php
// The shopper's return from Google Checkout: shows what the store recorded.
require __DIR__ . '/config.inc.php';
require WL_PHP . '/store.inc.php';
require_once WL_PHP . '/checkoutstart.inc.php';
wl_gateway_require('gc');

wl_checkout_final(isset($_GET['order']) && is_string($_GET['order']) ? $_GET['order'] : '');
