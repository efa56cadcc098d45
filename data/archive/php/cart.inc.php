<?php
defined('WL_STORE') or exit;
// The visitor's cart in the session: lines of product id, chosen options and quantity. Prices are
// never kept: every look at the cart reads them from the store's data.

const WL_MAX_QUANTITY = 9999;

function &wl_cart()
{
    if (!isset($_SESSION['wl_cart']) || !is_array($_SESSION['wl_cart'])) {
        $_SESSION['wl_cart'] = array();
    }
    return $_SESSION['wl_cart'];
}

function wl_cart_key($id, $choice)
{
    ksort($choice);
    return $id . ':' . implode('-', $choice);
}

// The quantities the product allows in one cart.
function wl_quantity_range($product)
{
    $q = $product['quantity'];
    $min = 1;
    $max = WL_MAX_QUANTITY;
    if ($q['type'] === 'range_quantity') {
        $min = max(1, $q['min']);
        if ($q['max'] > 0) {
            $max = min($max, $q['max']);
        }
    }
    return array($min, $max);
}

// True, or the text key of the reason the product cannot have that quantity in the cart.
function wl_cart_check($product, $key, $qty)
{
    list($min, $max) = wl_quantity_range($product);
    if ($qty < $min || $qty > $max) {
        return 'cart_bad_quantity';
    }
    if ($product['stock'] !== null && wl_setting_on('stock_on_cart')) {
        $total = $qty;
        foreach (wl_cart() as $k => $line) {
            if ($k !== $key && $line['id'] === $product['id']) {
                $total += $line['qty'];
            }
        }
        if ($total > wl_stock_left($product)) {
            return 'cart_no_stock';
        }
    }
    return true;
}

function wl_cart_add($id, $choice, $qty)
{
    $product = wl_product($id);
    if ($product === null) {
        return 'cart_bad_product';
    }
    if (wl_unit_price($product, $choice) === null) {
        return 'cart_bad_option';
    }
    $key = wl_cart_key($id, $choice);
    $cart = &wl_cart();
    $total = $qty + ($cart[$key]['qty'] ?? 0);
    $checked = wl_cart_check($product, $key, $total);
    if ($checked !== true) {
        return $checked;
    }
    $cart[$key] = array('id' => $product['id'], 'options' => $choice, 'qty' => $total);
    return true;
}

// A new quantity for a line; 0 removes it.
function wl_cart_set($key, $qty)
{
    $cart = &wl_cart();
    if (!isset($cart[$key])) {
        return 'cart_bad_product';
    }
    if ($qty === 0) {
        unset($cart[$key]);
        return true;
    }
    $product = wl_product($cart[$key]['id']);
    if ($product === null) {
        unset($cart[$key]);
        return 'cart_bad_product';
    }
    $checked = wl_cart_check($product, $key, $qty);
    if ($checked !== true) {
        return $checked;
    }
    $cart[$key]['qty'] = $qty;
    return true;
}

function wl_cart_clear()
{
    $cart = &wl_cart();
    $cart = array();
    return true;
}

// The lines with their products' current data; lines whose product or option is gone drop out.
function wl_cart_lines()
{
    $lines = array();
    foreach (wl_cart() as $key => $line) {
        $product = wl_product($line['id']);
        $unit = $product === null ? null : wl_unit_price($product, $line['options']);
        if ($unit === null) {
            continue;
        }
        $labels = array();
        foreach ($line['options'] as $index => $itemId) {
            $option = $product['options'][$index];
            foreach ($option['items'] as $item) {
                if ($item['id'] === $itemId) {
                    $labels[] = $option['label'] . ': ' . $item['label'];
                }
            }
        }
        $lines[] = array('key' => (string)$key, 'id' => $product['id'], 'title' => $product['title'],
            'options' => $labels, 'qty' => $line['qty'], 'unit' => $unit, 'total' => $unit * $line['qty']);
    }
    return $lines;
}

function wl_cart_subtotal()
{
    $sum = 0;
    foreach (wl_cart_lines() as $line) {
        $sum += $line['total'];
    }
    return $sum;
}

function wl_cart_count()
{
    $count = 0;
    foreach (wl_cart_lines() as $line) {
        $count += $line['qty'];
    }
    return $count;
}
