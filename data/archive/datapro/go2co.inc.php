<?php defined('WL_STORE') or exit;
// 2Checkout's payment form for an order.

function wl_2co_fields(array $order)
{
    $settings = wl_gateway_settings('2co');
    $fields = array('sid' => $settings['account2CO'], 'total' => wl_amount_text($order['total']),
                    'cart_order_id' => $order['id'], 'merchant_order_id' => $order['id'],
                    'currency_code' => $order['currency'], 'x_receipt_link_url' => wl_store_base_url() . 'relay2co.php',
                    'id_type' => '1');
    if (!empty($settings['test2CO'])) {
        $fields['demo'] = 'Y';
    }
    return $fields;
}
