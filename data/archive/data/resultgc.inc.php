<?php defined('WL_STORE') or exit;
// Google Checkout's notifications: XML posted with HTTP Basic authentication as the merchant's id and
// key. A new order names the store's order in the cart's private data, and Google's order number is
// linked to the order it names. The charge of that Google order then records the order (or, when the
// total charged is not the order's amount and currency or the order is not pending, an unmatched
// payment). Each authenticated notification that the store recorded is acknowledged, so that Google
// stops sending it; others get 401, or an error status while the store cannot record them.

const WL_GC_SCHEMA = 'http://checkout.google.com/schema/2';

function wl_gc_authenticated()
{
    $user = isset($_SERVER['PHP_AUTH_USER']) ? $_SERVER['PHP_AUTH_USER'] : null;
    $password = isset($_SERVER['PHP_AUTH_PW']) ? $_SERVER['PHP_AUTH_PW'] : '';
    $header = isset($_SERVER['HTTP_AUTHORIZATION']) ? (string) $_SERVER['HTTP_AUTHORIZATION'] : '';
    if ($user === null && preg_match('/^Basic\s+([A-Za-z0-9+\/=]+)$/i', $header, $m)) {
        list($user, $password) = array_pad(explode(':', (string) base64_decode($m[1]), 2), 2, '');
    }
    $settings = wl_gateway_settings('gc');
    $id = (string) $settings['googleid'];
    $key = (string) $settings['googlekey'];
    return $id !== '' && $key !== '' && is_string($user) && is_string($password)
        && hash_equals($id, $user) && hash_equals($key, $password);
}

// The text of the notification's element at $path (prefix "g:"), and its "currency" attribute.
function wl_gc_value(SimpleXMLElement $xml, $path)
{
    $found = $xml->xpath('/g:' . $xml->getName() . '/' . $path);
    if (!$found) {
        return null;
    }
    return array(trim((string) $found[0]), (string) $found[0]['currency']);
}

function wl_gc_link_path($number)
{
    return wl_store_folder('gc') . '/' . $number . '.php';
}

function wl_gc_new_order(SimpleXMLElement $xml, $number)
{
    $id = wl_gc_value($xml, 'g:shopping-cart/g:merchant-private-data/g:order-id');
    if ($id === null) {
        return;
    }
    wl_store_locked(function () use ($id, $number) {
        if (wl_store_read(wl_gc_link_path($number)) === null) {
            wl_store_write(wl_gc_link_path($number), array('order' => $id[0]));
        }
    });
}

function wl_gc_charged(SimpleXMLElement $xml, $number)
{
    $link = wl_store_read(wl_gc_link_path($number));
    $charged = wl_gc_value($xml, 'g:total-charge-amount');
    if ($charged === null) {
        return 'refused';
    }
    return wl_order_confirm($link !== null && isset($link['order']) ? (string) $link['order'] : '', 'gc',
                            $charged[0], $charged[1], $number);
}

function wl_gc_notification()
{
    if ($_SERVER['REQUEST_METHOD'] !== 'POST' || !wl_gc_authenticated()) {
        header('WWW-Authenticate: Basic realm="Google Checkout"');
        wl_fail(401);
    }
    $body = (string) file_get_contents('php://input', false, null, 0, 1 << 20);
    // A notification has no document type: refusing one keeps entity tricks out of the parser.
    $previous = libxml_use_internal_errors(true);
    $xml = stripos($body, '<!DOCTYPE') === false ? simplexml_load_string($body, 'SimpleXMLElement', LIBXML_NONET) : false;
    libxml_use_internal_errors($previous);
    if ($xml === false || ($xml->getNamespaces()[''] ?? '') !== WL_GC_SCHEMA) {
        wl_fail(400);
    }
    $xml->registerXPathNamespace('g', WL_GC_SCHEMA);
    $number = wl_gc_value($xml, 'g:google-order-number');
    if ($number === null || wl_transaction_id('gc', $number[0]) === null) {
        wl_fail(400);
    }
    if ($xml->getName() === 'new-order-notification') {
        wl_gc_new_order($xml, $number[0]);
    } elseif ($xml->getName() === 'charge-amount-notification' && wl_gc_charged($xml, $number[0]) === 'refused') {
        wl_fail(400);
    }
    header('Content-Type: application/xml; charset=UTF-8');
    echo '<?xml version="1.0" encoding="UTF-8"?>', "\n", '<notification-acknowledgment xmlns="', WL_GC_SCHEMA,
        '" serial-number="', wl_h((string) $xml['serial-number']), '"/>';
}
