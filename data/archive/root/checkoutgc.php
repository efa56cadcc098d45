<?php
// Pays the cart through Google Checkout.
require __DIR__ . '/config.inc.php';
require WL_PHP . '/store.inc.php';
require_once WL_PHP . '/checkoutstart.inc.php';
require_once WL_DATAPRO . '/resultgc.inc.php';

wl_checkout_start('gc', 'paymentdetails', 'wl_gc_fields');
