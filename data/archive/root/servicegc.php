<?php
// Google Checkout's notifications of orders and charges.
require __DIR__ . '/config.inc.php';
require WL_PHP . '/store.inc.php';
require_once WL_PHP . '/checkout.inc.php';
wl_gateway_require('gc');
require_once wl_result_script(WL_DATA, 'resultgc.inc.php');

wl_gc_notification();
