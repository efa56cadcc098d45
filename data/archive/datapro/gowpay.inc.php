<?php defined('WL_STORE') or exit;
// WorldPay's payment form for an order.

function wl_wpay_fields(array $order)
{
    $settings = wl_gateway_settings('wpay');
    $base = wl_store_base_url();
    $fields = array('instId' => $settings['accountworldpay'], 'cartId' => $order['id'],
                    'amount' => wl_amount_text($order['total']), 'currency' => $order['currency'],
                    'desc' => wl_plain((string) wl_config('name', '')), 'MC_callback' => $base . 'servicewpay.php',
                    'MC_return' => $base . 'relaywpay.php');
    if (!empty($settings['testworldpay'])) {
        $fields['testMode'] = '100';
    }
    return $fields;
}
