<?php defined('WL_STORE') or exit;
// What every gateway's checkout script does first: a POST with the shopper's token, the order made
// anew from the cart and the store's data, kept as pending under vtdata/store while the stock holds
// its units, and the gateway's payment form shown for the shopper's browser to send on.
require_once WL_PHP . '/checkoutview.inc.php';

// Checkouts of one session that the store keeps waiting for their payment: a shopper who pays in two
// tabs has each payment recorded, and one who starts a thousand checkouts leaves this many.
const WL_SESSION_CHECKOUTS = 4;

function wl_checkout_start($gateway, $template, callable $fields)
{
    wl_gateway_require($gateway);
    if ($_SERVER['REQUEST_METHOD'] !== 'POST' || !wl_csrf_ok()) {
        wl_fail(400);
    }
    $order = wl_checkout_order(wl_int_param('location', 0, 10000), (string) wl_text_param('shipping', 8), $gateway);
    // This checkout takes the place of the shopper's earlier ones, whose units it may hold again;
    // the oldest of them beyond WL_SESSION_CHECKOUTS are forgotten.
    $earlier = wl_session_checkouts();
    $dropped = array_slice($earlier, 0, max(0, count($earlier) + 1 - WL_SESSION_CHECKOUTS));
    if (is_array($order) && !wl_pending_save($order, $earlier, $dropped)) {
        $order = 'cart_no_stock';
    }
    if (!is_array($order)) {
        http_response_code(409);
        wl_checkout_show('paymentdetails', 'details', array('location' => null, 'shipping' => '', 'error' => $order));
        return;
    }
    $_SESSION['wl_order'] = $order['id'];
    $_SESSION['wl_checkouts'] = array_merge(array_values(array_diff($earlier, $dropped)), array($order['id']));
    wl_checkout_show($template, 'pay', array('url' => wl_gateway_url($gateway), 'fields' => $fields($order)));
}

// The page a shopper returns to: the order's state as the store recorded it, never as the request
// claims it. A paid order empties the cart.
function wl_checkout_final($id)
{
    $paid = wl_order_id_valid($id) && wl_order($id) !== null;
    wl_checkout_settle();
    wl_checkout_show('paymentfinal', 'final', array('message' => $paid ? 'checkout_paid' : 'checkout_not_paid',
                                                    'order' => $paid ? $id : null));
}
