<?php
// Authorize.Net's relay response: it records the payment and answers the page the gateway shows
// the shopper.
require __DIR__ . '/config.inc.php';
require WL_PHP . '/store.inc.php';
require_once WL_PHP . '/checkoutstart.inc.php';
wl_gateway_require('authnet');
require_once (WL_MODE === 'hosted' ? WL_VTDATA . '/datahosted' : WL_DATA) . '/resultauthnet.inc.php';

wl_checkout_final(wl_authnet_response());
