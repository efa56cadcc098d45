<?php defined('WL_STORE') or exit;
// 2Checkout's word on a sale: the shopper's return carries key = MD5(secret, seller, sale, total),
// the notification md5_hash = MD5(sale, seller, invoice, secret), both in upper case. An order counts
// only when that verifies with the shop's secret and its amount, currency and order match. Neither
// covers the order, so a sale, and a signature, pay only the first order they are sent with.

function wl_2co_field($name)
{
    $source = $_SERVER['REQUEST_METHOD'] === 'POST' ? $_POST : $_GET;
    return isset($source[$name]) && is_string($source[$name]) ? $source[$name] : '';
}

function wl_2co_signed($signature, $text)
{
    $secret = (string) wl_gateway_settings('2co')['secret2CO'];
    return $secret !== '' && hash_equals(strtoupper(md5($text)), strtoupper($signature));
}

function wl_2co_return()
{
    $seller = (string) wl_gateway_settings('2co')['account2CO'];
    $secret = (string) wl_gateway_settings('2co')['secret2CO'];
    $id = wl_2co_field('merchant_order_id');
    if (!hash_equals($seller, wl_2co_field('sid'))
        || !wl_2co_signed(wl_2co_field('key'), $secret . $seller . wl_2co_field('order_number') . wl_2co_field('total'))) {
        http_response_code(403);
    } elseif (wl_2co_field('credit_card_processed') === 'Y') {
        wl_gateway_answer(wl_order_confirm($id, '2co', wl_2co_field('total'), wl_2co_field('currency_code'),
                                           wl_2co_field('order_number'), true, wl_2co_field('key')));
    }
    return $id;
}

function wl_2co_notification()
{
    $seller = (string) wl_gateway_settings('2co')['account2CO'];
    $secret = (string) wl_gateway_settings('2co')['secret2CO'];
    if (!hash_equals($seller, wl_2co_field('vendor_id'))
        || !wl_2co_signed(wl_2co_field('md5_hash'), wl_2co_field('sale_id') . $seller . wl_2co_field('invoice_id') . $secret)) {
        http_response_code(403);
    } elseif (wl_2co_field('message_type') === 'ORDER_CREATED') {
        wl_gateway_answer(wl_order_confirm(wl_2co_field('vendor_order_id'), '2co', wl_2co_field('invoice_list_amount'),
                                           wl_2co_field('list_currency'), wl_2co_field('sale_id'), true,
                                           wl_2co_field('md5_hash')));
    }
}
