<?php
// Pays the cart through WorldPay.
require __DIR__ . '/config.inc.php';
require WL_PHP . '/store.inc.php';
require_once WL_PHP . '/checkoutstart.inc.php';
require_once WL_DATAPRO . '/gowpay.inc.php';

wl_checkout_start('wpay', 'paymentdetails', 'wl_wpay_fields');
