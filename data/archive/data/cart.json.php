<?php
defined('WL_STORE') or exit;
// The cart for the pages' script: its lines and subtotal as JSON.
$lines = array();
foreach (wl_cart_lines() as $line) {
    $lines[] = array('key' => $line['key'], 'id' => $line['id'], 'title' => wl_plain($line['title']),
        'options' => array_map('wl_plain', $line['options']), 'quantity' => $line['qty'], 'unit' => $line['unit'],
        'total' => $line['total']);
}
header('Content-Type: application/json; charset=UTF-8');
echo json_encode(array('lines' => $lines, 'subtotal' => wl_cart_subtotal(), 'count' => wl_cart_count()),
    JSON_HEX_TAG | JSON_HEX_AMP | JSON_HEX_APOS | JSON_HEX_QUOT);
