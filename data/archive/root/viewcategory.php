<?php
require __DIR__ . '/config.inc.php';
require WL_PHP . '/store.inc.php';
// One category with its products.
$id = wl_int_param('id', 0, PHP_INT_MAX);
if ($id === null || wl_group($id) === null) {
    wl_fail(404);
}
wl_render('group', array('groupID' => $id));
