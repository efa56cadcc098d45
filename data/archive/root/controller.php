<?php
require __DIR__ . '/config.inc.php';
require WL_PHP . '/store.inc.php';
// The cart's changes (POST with the session's token) and the cart as JSON for the pages' script.
$action = wl_text_param('action', 20);
if ($action === 'cart.json') {
    require WL_DATA . '/cart.json.php';
    exit;
}
if (!wl_csrf_ok()) {
    wl_fail(403, 'cart_bad_token');
}
$result = 'bad_request';
if ($action === 'add') {
    $id = wl_int_param('id', 0, PHP_INT_MAX);
    $qty = wl_int_param('quantity', 1, WL_MAX_QUANTITY);
    $choice = array();
    $product = $id === null ? null : wl_product($id);
    foreach ($product ? array_keys($product['options']) : array() as $index) {
        if (isset($_POST['option' . $index])) {
            $item = wl_int_param('option' . $index, 0, PHP_INT_MAX);
            if ($item === null) {
                $choice = null;
                break;
            }
            $choice[$index] = $item;
        }
    }
    if ($id === null || $product === null) {
        $result = 'cart_bad_product';
    } elseif ($qty === null) {
        $result = 'cart_bad_quantity';
    } elseif ($choice === null) {
        $result = 'cart_bad_option';
    } else {
        $result = wl_cart_add($id, $choice, $qty);
    }
} elseif ($action === 'update' || $action === 'remove') {
    $key = wl_text_param('key', 200);
    $qty = $action === 'remove' ? 0 : wl_int_param('quantity', 0, WL_MAX_QUANTITY);
    $result = ($key === null || $qty === null) ? 'cart_bad_quantity' : wl_cart_set($key, $qty);
}
if ($result === true) {
    require_once WL_PHP . '/checkout.inc.php';
    wl_checkout_release();
    header('Location: cart.php', true, 303);
    exit;
}
if ($result === 'bad_request') {
    wl_fail(400);
}
header('Location: cart.php?error=' . $result, true, 303);
