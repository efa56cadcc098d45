<?php defined('WL_STORE') or exit;
// What the checkout pages show in the cart's place: the choice of location and shipping with the
// totals, the hand-off form to a gateway, and the result of a payment.
require_once WL_PHP . '/checkout.inc.php';

function wl_checkout_show($template, $step, array $view)
{
    $GLOBALS['wl_checkout_view'] = $view;
    wl_render($template, array('checkout' => $step));
}

function wl_checkout_place($step)
{
    $view = isset($GLOBALS['wl_checkout_view']) ? $GLOBALS['wl_checkout_view'] : array();
    switch ($step) {
    case 'details':
        return wl_checkout_details_html($view);
    case 'pay':
        return wl_checkout_pay_html($view);
    case 'final':
        return '<div class="wl_checkout_final"><p>' . wl_h(wl_t($view['message'])) . '</p>'
            . (isset($view['order']) ? '<p>' . wl_h(wl_t('order_number')) . ': ' . wl_h($view['order']) . '</p>' : '')
            . '</div>';
    }
    return '';
}

function wl_checkout_select($name, array $choices, $chosen)
{
    $html = '<select name="' . $name . '" onchange="this.form.submit()"><option value="">-</option>';
    foreach ($choices as $value => $label) {
        $html .= '<option value="' . wl_h((string) $value) . '"' . ((string) $value === (string) $chosen ? ' selected' : '')
            . '>' . $label . '</option>';
    }
    return $html . '</select>';
}

function wl_checkout_details_html(array $view)
{
    $locations = array();
    foreach (wl_locations() as $index => $location) {
        $locations[$index] = $location['name'];
    }
    $html = '<div class="wl_checkout">';
    if (isset($view['error'])) {
        $html .= '<p class="wl_checkout_error">' . wl_h(wl_t($view['error'])) . '</p>';
    }
    $html .= '<form method="get" action="cart.php"><input type="hidden" name="step" value="checkout"><p><label>'
        . wl_h(wl_t('checkout_location')) . ' ' . wl_checkout_select('location', $locations, $view['location'])
        . '</label></p>';
    if (isset($view['methods'])) {
        $methods = array();
        foreach ($view['methods'] as $method) {
            $methods[$method['key']] = $method['label'];
        }
        $html .= '<p><label>' . wl_h(wl_t('checkout_shipping')) . ' '
            . wl_checkout_select('shipping', $methods, $view['shipping']) . '</label></p>';
    }
    $html .= '<noscript><button type="submit">' . wl_h(wl_t('checkout_update')) . '</button></noscript></form>';
    if (isset($view['order'])) {
        $order = $view['order'];
        $html .= '<table class="wl_checkout_totals">';
        foreach (array('order_subtotal' => 'subtotal', 'order_shipping' => 'shipping', 'order_tax' => 'tax',
                       'order_total' => 'total') as $label => $field) {
            $html .= '<tr><th>' . wl_h(wl_t($label)) . '</th><td class="wl_' . $field . '">'
                . wl_money($order[$field]) . '</td></tr>';
        }
        $html .= '</table>';
        foreach (array_keys(WL_GATEWAYS) as $gateway) {
            if (wl_gateway_enabled($gateway)) {
                $html .= '<form method="post" action="' . WL_GATEWAYS[$gateway][2] . '" class="wl_pay_' . $gateway
                    . '">' . wl_csrf_field() . '<input type="hidden" name="location" value="' . (int) $view['location']
                    . '"><input type="hidden" name="shipping" value="' . wl_h((string) $view['shipping'])
                    . '"><button type="submit">' . wl_h(wl_t('checkout_pay_' . $gateway)) . '</button></form>';
            }
        }
    }
    return $html . '</div>';
}

function wl_checkout_pay_html(array $view)
{
    $html = '<form method="post" action="' . wl_h($view['url']) . '" id="wl_pay" class="wl_checkout_pay">';
    foreach ($view['fields'] as $name => $value) {
        $html .= '<input type="hidden" name="' . wl_h($name) . '" value="' . wl_h((string) $value) . '">';
    }
    return $html . '<p>' . wl_h(wl_t('checkout_to_gateway')) . '</p><button type="submit">'
        . wl_h(wl_t('checkout_continue')) . '</button></form>'
        . '<script>document.getElementById("wl_pay").submit();</script>';
}
