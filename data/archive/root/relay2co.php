<?php
// The shopper's return from 2Checkout.
require __DIR__ . '/config.inc.php';
require WL_PHP . '/store.inc.php';
require_once WL_PHP . '/checkoutstart.inc.php';
wl_gateway_require('2co');
require_once wl_result_script(WL_DATAPRO, 'result2co.inc.php');

wl_checkout_final(wl_2co_return());
