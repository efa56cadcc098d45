<?php
// Records paid orders in a generated own-server store through the store's own order code, as a
// shopper's checkout and the gateway's confirmation would: one unit of each product from the first
// id given, one order each.
// Usage: php record_orders.php <store folder> <first product id> <count>
if ($argc !== 4) {
    fwrite(STDERR, "usage: php record_orders.php <store folder> <first product id> <count>\n");
    exit(2);
}
list(, $root, $first, $count) = $argv;
$_SERVER['REQUEST_METHOD'] = 'GET';
$_SERVER['SCRIPT_NAME'] = '/record_orders.php';
$_SERVER['HTTP_HOST'] = '127.0.0.1';
require $root . '/config.inc.php';
require WL_PHP . '/store.inc.php';
require_once WL_PHP . '/checkout.inc.php';

for ($id = (int) $first; $id < (int) $first + (int) $count; ++$id) {
    $added = wl_cart_add($id, array(), 1);
    $order = $added === true ? wl_checkout_order(0, '', '2co') : $added;
    if (!is_array($order)) {
        fwrite(STDERR, "product $id: $order\n");
        exit(1);
    }
    if (!wl_pending_save($order)) {
        fwrite(STDERR, "product $id: not in stock\n");
        exit(1);
    }
    // A transaction pays one order only: each order has a transaction of its own.
    $transaction = 'bench-' . $order['id'];
    if (!wl_order_confirm($order['id'], '2co', wl_amount_text($order['total']), $order['currency'], $transaction)) {
        fwrite(STDERR, "product $id: the order was not confirmed\n");
        exit(1);
    }
    wl_cart_clear();
}
