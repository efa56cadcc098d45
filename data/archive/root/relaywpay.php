<?php
// The shopper's return from WorldPay: shows what the store recorded.
require __DIR__ . '/config.inc.php';
require WL_PHP . '/store.inc.php';
require_once WL_PHP . '/checkoutstart.inc.php';
wl_gateway_require('wpay');

wl_checkout_final(isset($_GET['cartId']) && is_string($_GET['cartId']) ? $_GET['cartId'] : '');
