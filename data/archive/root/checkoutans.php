<?php
// Pays the cart through Authorize.Net (server integration with relay response).
require __DIR__ . '/config.inc.php';
require WL_PHP . '/store.inc.php';
require_once WL_PHP . '/checkoutstart.inc.php';
require_once WL_DATA . '/goauthnet.inc.php';

wl_checkout_start('authnet', 'cart_authnet_1', 'wl_authnet_fields');
