<?php
require __DIR__ . '/config.inc.php';
require WL_PHP . '/store.inc.php';
// The cart; catalogues have none.
if ((string)wl_config('iscatalog', '') === '1') {
    wl_fail(404);
}
wl_render('cart', array('pageID' => 3));
