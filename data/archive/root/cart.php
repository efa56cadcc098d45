<?php
require __DIR__ . '/config.inc.php';
require WL_PHP . '/store.inc.php';
// The cart; catalogues have none.
if (wl_setting_on('iscatalog')) {
    wl_fail(404);
}
require_once WL_PHP . '/checkoutview.inc.php';
wl_checkout_settle();
if (isset($_GET['step'])) {
    require WL_PHP . '/checkoutsteps.inc.php';
    exit;
}
wl_render('cart', array('pageID' => 3));
