<?php
require __DIR__ . '/config.inc.php';
require WL_PHP . '/store.inc.php';
// A static page of the hosted store, by its id in the store's page list.
$id = wl_int_param('id', 0, PHP_INT_MAX);
$page = $id === null ? null : wl_page($id);
if ($page === null || $page['type'] !== 'staticpage') {
    wl_fail(404);
}
wl_render('staticpage', array('pageID' => $id, 'page' => $page));
