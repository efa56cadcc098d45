<?php defined('WL_STORE') or exit;
// Google Checkout's cart for an order, which the shopper's browser posts to Google: the cart's XML in
// base64 with its signature, HMAC-SHA1 under the merchant key, so Google takes it only as the store
// made it. The whole order is one item at the total the store computed with its own tax and shipping;
// the order's id travels as the cart's private data, which Google's notifications give back.

function wl_gc_fields(array $order)
{
    $x = function ($text) {
        return htmlspecialchars($text, ENT_XML1 | ENT_QUOTES | ENT_SUBSTITUTE, 'UTF-8');
    };
    $cart = '<?xml version="1.0" encoding="UTF-8"?>' . "\n"
        . '<checkout-shopping-cart xmlns="http://checkout.google.com/schema/2"><shopping-cart><items><item>'
        . '<item-name>' . $x(wl_plain((string) wl_config('name', ''))) . '</item-name>'
        . '<item-description>' . $x(wl_t('order_number') . ' ' . $order['id']) . '</item-description>'
        . '<unit-price currency="' . $x($order['currency']) . '">' . wl_amount_text($order['total']) . '</unit-price>'
        . '<quantity>1</quantity></item></items>'
        . '<merchant-private-data><order-id>' . $order['id'] . '</order-id></merchant-private-data></shopping-cart>'
        . '<checkout-flow-support><merchant-checkout-flow-support><continue-shopping-url>'
        . $x(wl_store_base_url() . 'relaygc.php?order=' . $order['id'])
        . '</continue-shopping-url></merchant-checkout-flow-support></checkout-flow-support></checkout-shopping-cart>';
    $key = (string) wl_gateway_settings('gc')['googlekey'];
    return array('cart' => base64_encode($cart), 'signature' => base64_encode(hash_hmac('sha1', $cart, $key, true)));
}
