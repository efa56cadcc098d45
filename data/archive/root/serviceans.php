<?php
// Authorize.Net's silent post of a transaction.
require __DIR__ . '/config.inc.php';
require WL_PHP . '/store.inc.php';
require_once WL_PHP . '/checkout.inc.php';
wl_gateway_require('authnet');
require_once wl_result_script(WL_DATA, 'resultauthnet.inc.php');

wl_authnet_response();
