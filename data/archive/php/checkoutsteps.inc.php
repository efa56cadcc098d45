<?php defined('WL_STORE') or exit;
// The cart's checkout step: the shopper picks a location and a shipping method and sees the totals,
// then one button per enabled gateway. Nothing changes here, so the form is a plain GET.
require_once WL_PHP . '/checkoutview.inc.php';

$view = array('location' => wl_int_param('location', 0, max(0, count(wl_locations()) - 1)),
              'shipping' => (string) wl_text_param('shipping', 8));
if ($view['location'] !== null) {
    $lines = wl_checkout_lines();
    $weight = 0;
    foreach ($lines ?: array() as $line) {
        $weight += $line['weight'] * $line['qty'];
    }
    $view['methods'] = wl_shipping_methods(wl_locations()[$view['location']], $weight);
    if ($view['shipping'] !== '' || !$view['methods'] || !wl_force_shipping()) {
        $order = wl_checkout_order($view['location'], $view['shipping'], '');
        if (is_array($order)) {
            $view['order'] = $order;
        } elseif ($view['shipping'] !== '' || !$view['methods']) {
            $view['error'] = $order;
        }
    }
}
wl_checkout_show('paymentdetails', 'details', $view);
