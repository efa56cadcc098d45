<?php
require __DIR__ . '/config.inc.php';
require WL_PHP . '/store.inc.php';
// One product.
$id = wl_int_param('id', 0, PHP_INT_MAX);
$product = $id === null ? null : wl_product($id);
if ($product === null) {
    wl_fail(404);
}
wl_render('product', array('productID' => $id, 'groupID' => $product['groupid']));
