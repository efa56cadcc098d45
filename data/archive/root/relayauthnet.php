<?php
// Authorize.Net's relay response: it records the payment and answers the page the gateway shows
// the shopper from the gateway's own address, so every link on it leads back to the store's.
require __DIR__ . '/config.inc.php';
require WL_PHP . '/store.inc.php';
require_once WL_PHP . '/checkoutstart.inc.php';
wl_gateway_require('authnet');
require_once wl_result_script(WL_DATA, 'resultauthnet.inc.php');

$address = wl_store_address();
ob_start(function ($page) use ($address) {
    return wl_links_absolute($page, $address);
});
wl_checkout_final(wl_authnet_response());
