<?php defined('WL_STORE') or exit;
// What every gateway's checkout script does first: a POST with the shopper's token, the order made
// anew from the cart and the store's data, kept as pending under vtdata/store while the stock holds
// its units, and the gateway's payment form shown for the shopper's browser to send on.
require_once WL_PHP . '/checkoutview.inc.php';

// The session's latest checkouts, whose holds a new checkout or a change of the cart ends. Their
// orders stay whatever their number, so that a shopper who pays in two tabs has each payment recorded.
const WL_SESSION_CHECKOUTS = 4;

function wl_checkout_start($gateway, $template, callable $fields)
{
    wl_gateway_require($gateway);
    if ($_SERVER['REQUEST_METHOD'] !== 'POST' || !wl_csrf_ok()) {
        wl_fail(400);
    }
    $order = wl_checkout_order(wl_int_param('location', 0, 10000), (string) wl_text_param('shipping', 8), $gateway);
    // This checkout takes the place of the shopper's earlier ones, whose units it may hold again.
    $earlier = wl_session_checkouts();
    $since = isset($_SESSION['wl_hold_since']) && is_array($_SESSION['wl_hold_since']) ? $_SESSION['wl_hold_since'] : array();
    $saved = is_array($order) ? wl_pending_save($order, $earlier, $since) : $order;
    if (!is_array($saved)) {
        http_response_code($saved === 'checkout_too_many' ? 429 : 409);
        wl_checkout_show('paymentdetails', 'details', array('location' => null, 'shipping' => '', 'error' => $saved));
        return;
    }
    list($order, $_SESSION['wl_hold_since']) = $saved;
    $_SESSION['wl_order'] = $order['id'];
    $kept = array_merge(array_values(array_diff($earlier, array($order['id']))), array($order['id']));
    $_SESSION['wl_checkouts'] = array_slice($kept, -WL_SESSION_CHECKOUTS);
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
