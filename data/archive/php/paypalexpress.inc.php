<?php defined('WL_STORE') or exit;
// PayPal Express Checkout over its NVP API. The store asks PayPal for a token for the order's amount
// (SetExpressCheckout) and sends the shopper to PayPal with it; on the shopper's return it reads back
// what PayPal holds for that token (GetExpressCheckoutDetails) and takes the payment only when order,
// amount and currency are the pending order's (DoExpressCheckoutPayment). Every call carries the
// shop's API credentials server to server, so the shopper's browser never sees them, and the return
// counts only for the token this session was given. A payment whose answer is lost, or that PayPal
// holds back, is recorded when its notification (servicepp.php) comes.
require_once WL_PHP . '/checkoutstart.inc.php';

const WL_PPEC_VERSION = '93';

// One API call; PayPal's answer when it says "Success", null otherwise. $reached: whether PayPal
// answered at all.
function wl_ppec_call($method, array $fields, &$reached = null)
{
    $settings = wl_gateway_settings('ppec');
    $request = array('METHOD' => $method, 'VERSION' => WL_PPEC_VERSION,
                     'USER' => (string) ($settings['paypaluser'] ?? ''),
                     'PWD' => (string) ($settings['paypalpassword'] ?? ''),
                     'SIGNATURE' => (string) ($settings['paypalcredentials'] ?? '')) + $fields;
    $answer = wl_gateway_post(wl_gateway_address('ppec', 'api'), http_build_query($request));
    parse_str((string) $answer, $reply);
    $reached = isset($reply['ACK']);
    return isset($reply['ACK']) && in_array($reply['ACK'], array('Success', 'SuccessWithWarning'), true) ? $reply : null;
}

// The order's payment request, as both SetExpressCheckout and DoExpressCheckoutPayment send it.
function wl_ppec_request(array $order)
{
    return array('PAYMENTREQUEST_0_AMT' => wl_amount_text($order['total']),
                 'PAYMENTREQUEST_0_CURRENCYCODE' => $order['currency'], 'PAYMENTREQUEST_0_PAYMENTACTION' => 'Sale',
                 'PAYMENTREQUEST_0_INVNUM' => $order['id'],
                 'PAYMENTREQUEST_0_NOTIFYURL' => wl_store_base_url() . 'servicepp.php');
}

// The form that takes the shopper to PayPal with a new token for the order.
function wl_ppec_fields(array $order)
{
    $base = wl_store_base_url();
    $reply = wl_ppec_call('SetExpressCheckout', wl_ppec_request($order) + array(
        'PAYMENTREQUEST_0_DESC' => wl_plain((string) wl_config('name', '')), 'NOSHIPPING' => '1',
        'RETURNURL' => $base . 'checkoutpp.php?return=1', 'CANCELURL' => $base . 'cart.php'));
    if ($reply === null || !isset($reply['TOKEN']) || !is_string($reply['TOKEN'])) {
        wl_pending_drop($order['id']);
        wl_fail(502, 'checkout_gateway_error');
    }
    $_SESSION['wl_ppec'] = array('token' => $reply['TOKEN'], 'order' => $order['id']);
    return array('cmd' => '_express-checkout', 'token' => $reply['TOKEN'], 'useraction' => 'commit');
}

// A completed payment to the shop's account as PayPal's API knows it: its order, amount and currency;
// false when the shop's account holds no such completed transaction. While PayPal cannot say, the
// request ends with 503, so that PayPal sends its notification again.
function wl_ppec_transaction($transaction)
{
    $held = wl_ppec_call('GetTransactionDetails', array('TRANSACTIONID' => $transaction), $reached);
    if (!$reached) {
        error_log('Wareloom store: PayPal cannot be reached to check a payment; PayPal will send its notification again.');
        wl_fail(503, 'checkout_gateway_error');
    }
    if ($held === null || ($held['PAYMENTSTATUS'] ?? '') !== 'Completed') {
        return false;
    }
    return array((string) ($held['INVNUM'] ?? ''), (string) ($held['AMT'] ?? ''), (string) ($held['CURRENCYCODE'] ?? ''));
}

// The shopper back from PayPal: takes the payment of this session's order. Answers the order's id.
function wl_ppec_return()
{
    $given = isset($_SESSION['wl_ppec']) ? $_SESSION['wl_ppec'] : null;
    $token = isset($_GET['token']) && is_string($_GET['token']) ? $_GET['token'] : '';
    $payer = isset($_GET['PayerID']) && is_string($_GET['PayerID']) ? $_GET['PayerID'] : '';
    if ($given === null || !hash_equals($given['token'], $token) || $payer === '') {
        return '';
    }
    unset($_SESSION['wl_ppec']);
    $order = wl_pending_order($given['order']);
    if ($order === null) {
        return $given['order'];
    }
    $held = wl_ppec_call('GetExpressCheckoutDetails', array('TOKEN' => $token));
    if ($held === null || ($held['PAYMENTREQUEST_0_INVNUM'] ?? '') !== $order['id']
        || wl_hundredths($held['PAYMENTREQUEST_0_AMT'] ?? '') !== $order['total']
        || ($held['PAYMENTREQUEST_0_CURRENCYCODE'] ?? '') !== $order['currency']) {
        return $order['id'];
    }
    $paid = wl_ppec_call('DoExpressCheckoutPayment',
                         array('TOKEN' => $token, 'PAYERID' => $payer) + wl_ppec_request($order));
    $transaction = (string) ($paid['PAYMENTINFO_0_TRANSACTIONID'] ?? '');
    if ($paid !== null && ($paid['PAYMENTINFO_0_PAYMENTSTATUS'] ?? '') === 'Completed') {
        wl_order_confirm($order['id'], 'ppec', (string) ($paid['PAYMENTINFO_0_AMT'] ?? ''),
                         (string) ($paid['PAYMENTINFO_0_CURRENCYCODE'] ?? ''), $transaction);
    } elseif ($paid !== null && ($paid['PAYMENTINFO_0_PAYMENTSTATUS'] ?? '') === 'Pending' && $transaction !== '') {
        wl_pending_awaits($order['id'], $transaction);
    }
    return $order['id'];
}
