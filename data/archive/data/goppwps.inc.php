<?php defined('WL_STORE') or exit;
// PayPal's payment form for an order: the whole order as one amount, with the addresses of the
// notification and of the shopper's return.

function wl_ppwps_fields(array $order)
{
    $base = wl_store_base_url();
    return array('cmd' => '_xclick', 'business' => wl_gateway_settings('ppwps')['account'],
                 'item_name' => wl_plain((string) wl_config('name', '')), 'invoice' => $order['id'],
                 'amount' => wl_amount_text($order['total']), 'currency_code' => $order['currency'],
                 'no_shipping' => '1', 'charset' => 'utf-8', 'notify_url' => $base . 'servicepp.php',
                 'return' => $base . 'servicepp.php?return=1');
}
