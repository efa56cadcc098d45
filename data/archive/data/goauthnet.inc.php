<?php defined('WL_STORE') or exit;
// Authorize.Net's payment form for an order, with its fingerprint: HMAC-MD5 under the transaction
// key of login, sequence, time and amount.

function wl_authnet_fields(array $order)
{
    $settings = wl_gateway_settings('authnet');
    $sequence = (string) random_int(1, 999999999);
    $time = (string) time();
    $amount = wl_amount_text($order['total']);
    $fields = array('x_login' => $settings['authorizeuser'], 'x_amount' => $amount,
                    'x_currency_code' => $order['currency'], 'x_invoice_num' => $order['id'],
                    'x_fp_sequence' => $sequence, 'x_fp_timestamp' => $time,
                    'x_fp_hash' => hash_hmac('md5', $settings['authorizeuser'] . '^' . $sequence . '^' . $time . '^'
                                             . $amount . '^', $settings['authorizekey']),
                    'x_show_form' => 'PAYMENT_FORM', 'x_relay_response' => 'TRUE',
                    'x_relay_url' => wl_store_base_url() . 'relayauthnet.php');
    if (!empty($settings['authorizetest'])) {
        $fields['x_test_request'] = 'TRUE';
    }
    return $fields;
}
