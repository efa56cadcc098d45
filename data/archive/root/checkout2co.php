<?php
// Pays the cart through 2Checkout.
require __DIR__ . '/config.inc.php';
require WL_PHP . '/store.inc.php';
require_once WL_PHP . '/checkoutstart.inc.php';
require_once WL_DATAPRO . '/go2co.inc.php';

wl_checkout_start('2co', 'paymentdetails', 'wl_2co_fields');
