<?php defined('WL_STORE') or exit;
// Checkout: the shopper's location and shipping method turn the cart into an order whose every
// amount comes from the store's data: unit prices, tax by location and tax category, shipping by
// the location's weight ranges or the extra methods, and the location's tax on shipping.

const WL_GATEWAYS = array(
    // gateway => (settings block, test flag, checkout script)
    '2co' => array('twocheckout', 'test2CO', 'checkout2co.php'),
    'wpay' => array('worldpay', 'testworldpay', 'checkoutwpay.php'),
    'authnet' => array('authorize', 'authorizetest', 'checkoutans.php'),
    'ppwps' => array('paypalwps', '', 'checkoutpps.php'),
    'ppec' => array('paypal', '', 'checkoutpp.php'),
    'gc' => array('google', '', 'checkoutgc.php'),
);

function wl_gateway_settings($gateway)
{
    $block = wl_config(WL_GATEWAYS[$gateway][0], array());
    return is_array($block) ? $block : array();
}

function wl_gateway_enabled($gateway)
{
    return isset(WL_GATEWAYS[$gateway]) && !empty(wl_gateway_settings($gateway)['enable'])
        && !wl_config('iscatalog');
}

// One of a gateway's addresses ("live", "api", "validate"...); while the gateway's test flag is set,
// its sandbox counterpart ("test", "testapi"...) where the table has one. Google's name the merchant.
function wl_gateway_address($gateway, $name)
{
    static $addresses = null;
    if ($addresses === null) {
        $addresses = require WL_PHP . '/gateways.inc.php';
    }
    $flag = WL_GATEWAYS[$gateway][1];
    $sandbox = $name === 'live' ? 'test' : 'test' . $name;
    if ($flag !== '' && !empty(wl_gateway_settings($gateway)[$flag]) && isset($addresses[$gateway][$sandbox])) {
        $name = $sandbox;
    }
    $merchant = (string) (wl_gateway_settings($gateway)['googleid'] ?? '');
    return str_replace('{merchant}', rawurlencode($merchant), $addresses[$gateway][$name]);
}

// The address a gateway's payment form goes to.
function wl_gateway_url($gateway)
{
    return wl_gateway_address($gateway, 'live');
}

// Posts a request body to a gateway server to server; its answer, or null when it cannot be reached.
function wl_gateway_post($url, $body)
{
    $context = stream_context_create(array('http' => array(
        'method' => 'POST', 'timeout' => 30, 'ignore_errors' => true,
        'header' => "Content-Type: application/x-www-form-urlencoded\r\nConnection: close\r\n", 'content' => $body)));
    $answer = @file_get_contents($url, false, $context);
    return is_string($answer) ? $answer : null;
}

// A gateway's word that the store did not record is never acknowledged: 403 when it is not the
// gateway's (its signature or password does not verify, the payment went to another account), 400
// when the gateway never writes it so, 503 while the store cannot check it. Answers that status
// for wl_order_confirm's verdict on a verified word (200 for all but "refused").
function wl_gateway_answer($verdict)
{
    http_response_code($verdict === 'refused' ? 400 : 200);
}

// Answers 404, as for a script that is not there, unless the gateway is enabled.
function wl_gateway_require($gateway)
{
    if (!wl_gateway_enabled($gateway)) {
        wl_fail(404);
    }
}

// A gateway's result script: the hosting service's own, or the one in the own server's folder.
function wl_result_script($ownFolder, $name)
{
    return (WL_MODE === 'hosted' ? WL_VTDATA . '/datahosted' : $ownFolder) . '/' . $name;
}

// Empties the cart once the order the shopper last checked out is recorded as paid, whichever
// way the gateway's word arrived.
function wl_checkout_settle()
{
    if (isset($_SESSION['wl_order']) && wl_order($_SESSION['wl_order']) !== null) {
        wl_cart_clear();
        unset($_SESSION['wl_order'], $_SESSION['wl_hold_since']);
    }
}

// The session's checkouts still waiting for their payment, oldest first.
function wl_session_checkouts()
{
    $ids = isset($_SESSION['wl_checkouts']) && is_array($_SESSION['wl_checkouts']) ? $_SESSION['wl_checkouts'] : array();
    return array_values(array_filter($ids, 'wl_order_id_valid'));
}

// The shopper changed the cart: the session's checkouts hold its units no longer.
function wl_checkout_release()
{
    if (wl_session_checkouts()) {
        wl_holds_release(wl_session_checkouts());
    }
}

// The store's address as the shopper reached it, for the addresses a gateway calls back.
function wl_store_base_url()
{
    $https = !empty($_SERVER['HTTPS']) && $_SERVER['HTTPS'] !== 'off';
    $host = preg_replace('/[^A-Za-z0-9.:\[\]-]/', '', (string) $_SERVER['HTTP_HOST']);
    $path = rtrim(str_replace('\\', '/', dirname($_SERVER['SCRIPT_NAME'])), '/');
    return ($https ? 'https://' : 'http://') . $host . $path . '/';
}

// The store's public address from its settings (ending in "/"); the address the request reached
// when the settings give none that a browser could follow.
function wl_store_address()
{
    $address = trim(wl_plain((string) wl_config('shopurl', '')));
    if (preg_match('#^https?://[^/?\#\s"\'<>\\\\]+(/[^?\#\s"\'<>\\\\]*)?$#i', $address) !== 1) {
        return wl_store_base_url();
    }
    return substr($address, -1) === '/' ? $address : $address . '/';
}

// A page that a gateway shows from its own address, with every relative link of its attributes
// and style sheets made absolute to the store's address.
function wl_links_absolute($html, $address)
{
    $origin = preg_replace('#^(https?://[^/]+).*$#i', '$1', $address);
    $absolute = function ($link) use ($address, $origin) {
        if (($link !== '' && $link[0] === '#') || preg_match('#^([a-z][a-z0-9+.-]*:|//)#i', $link)) {
            return $link;
        }
        return wl_h($link !== '' && $link[0] === '/' ? $origin : $address) . $link;
    };
    $html = preg_replace_callback('/(\s(?:href|src|action|background|poster)\s*=\s*)(?:(["\'])(.*?)\2|([^\s>"\']+))/is',
        function ($m) use ($absolute) {
            $quote = $m[2] === null ? '"' : $m[2];
            return $m[1] . $quote . $absolute(trim($m[2] === null ? $m[4] : $m[3])) . $quote;
        }, $html, -1, $count, PREG_UNMATCHED_AS_NULL);
    return preg_replace_callback('/url\(\s*(["\']?)([^"\')]*)\1\s*\)/i', function ($m) use ($absolute) {
        return 'url(' . $m[1] . $absolute(trim($m[2])) . $m[1] . ')';
    }, $html);
}

// A fixed-point value of the settings ("value" with "digits" decimals) as a number.
function wl_fixed($element, $valueKey = 'value', $digitsKey = 'digits')
{
    if (!is_array($element) || !isset($element[$valueKey])) {
        return 0.0;
    }
    return intval($element[$valueKey]) / pow(10, intval(isset($element[$digitsKey]) ? $element[$digitsKey] : 0));
}

function wl_setting_list($block, $key)
{
    return is_array($block) && isset($block[$key]) && is_array($block[$key]) ? array_values($block[$key]) : array();
}

function wl_extra_shippings()
{
    return wl_setting_list(wl_config('extrashippings'), 'extrashipping');
}

// Whether the shopper must choose one of the shipping methods.
function wl_force_shipping()
{
    $extras = wl_config('extrashippings');
    return is_array($extras) && !empty($extras['forceshipping']);
}

// The tax locations: name (escaped), tax percentage by tax category, tax percentage on shipping,
// and each weight method's price list (upper bound or -1 for none, price in hundredths).
function wl_locations()
{
    static $locations = null;
    if ($locations !== null) {
        return $locations;
    }
    $locations = array();
    foreach (wl_setting_list(wl_config('locations'), 'location') as $location) {
        $categories = array();
        foreach (wl_setting_list($location, 'category') as $category) {
            $categories[(string) $category['@name']] = wl_fixed($category);
        }
        $methods = array();
        foreach (wl_setting_list($location, 'weightmethod') as $method) {
            $prices = array();
            foreach (wl_setting_list($method, 'price') as $price) {
                $prices[] = array('bound' => $price['@range'] === '-1' ? -1 : wl_fixed($price, '@range', '@rangedigits'),
                                  'amount' => intval(round(wl_fixed($price) * 100)));
            }
            $methods[(string) $method['@name']] = $prices;
        }
        $locations[] = array('name' => (string) $location['@name'], 'categories' => $categories,
                             'shipping' => wl_fixed(isset($location['shipping']) ? $location['shipping'] : null),
                             'weightmethods' => $methods);
    }
    if (!$locations) {
        // A store without tax locations still sells: one location without tax or weight prices.
        $locations[] = array('name' => '', 'categories' => array(), 'shipping' => 0.0, 'weightmethods' => array());
    }
    return $locations;
}

// The shipping methods a location offers for the cart's weight: its weight methods when the store
// ships by weight (the first range that holds the weight), then the extra methods it shows. Each:
// key, label (escaped), type, amount in hundredths (a percentage in hundredths for types 1, 3, 4).
function wl_shipping_methods(array $location, $weight)
{
    $methods = array();
    if (wl_config('shipping_calcmethod') === 'weight') {
        foreach ($location['weightmethods'] as $name => $prices) {
            foreach ($prices as $price) {
                if ($price['bound'] === -1 || $weight <= $price['bound']) {
                    // The generator escapes location and extra method names for HTML, not these.
                    $methods[] = array('key' => 'w' . count($methods), 'label' => wl_h($name), 'type' => 0,
                                       'amount' => $price['amount']);
                    break;
                }
            }
        }
    }
    foreach (wl_extra_shippings() as $index => $extra) {
        if (!isset($extra['show']) || $extra['show'] !== '0') {
            $methods[] = array('key' => 'x' . $index, 'label' => (string) $extra['description'],
                               'type' => intval($extra['type']), 'amount' => intval($extra['amount']));
        }
    }
    return $methods;
}

// Shipping of a method for the cart: each product's own shipping and handling per unit, plus the
// method's price by its type (-1 and 0 a fixed amount, 1 a percentage of the subtotal, 2 an amount
// per item, 3 a percentage of each item's price, 4 the products' shipping raised by the percentage
// times the number of products).
function wl_shipping_cost(array $method, array $lines, $subtotal)
{
    $base = 0;
    $items = 0;
    foreach ($lines as $line) {
        $base += ($line['shipping'] + $line['handling']) * $line['qty'];
        $items += $line['qty'];
    }
    switch ($method['type']) {
    case 1:
        return $base + intval(round($subtotal * $method['amount'] / 10000));
    case 2:
        return $base + $method['amount'] * $items;
    case 3:
        $extra = 0;
        foreach ($lines as $line) {
            $extra += intval(round($line['unit'] * $method['amount'] / 10000)) * $line['qty'];
        }
        return $base + $extra;
    case 4:
        return $base + intval(round($base * $method['amount'] * $items / 10000));
    default:
        return $base + $method['amount'];
    }
}

// The cart's lines with what the order needs of each product; null when a line no longer fits the
// store's data or its stock.
function wl_checkout_lines()
{
    $lines = array();
    $wanted = array();
    foreach (wl_cart_lines() as $line) {
        $product = wl_product($line['id']);
        if ($product === null) {
            return null;
        }
        $wanted[$product['id']] = (isset($wanted[$product['id']]) ? $wanted[$product['id']] : 0) + $line['qty'];
        $left = wl_stock_left($product);
        if ($left !== null && $wanted[$product['id']] > $left) {
            return null;
        }
        // Texts are trimmed: the data file may keep the layout around them.
        $lines[] = array('id' => $product['id'], 'title' => trim($product['title']),
                         'options' => array_map('trim', $line['options']),
                         'qty' => $line['qty'], 'unit' => $line['unit'], 'total' => $line['total'],
                         'tax' => trim((string) $product['tax']), 'shipping' => (int) $product['shipping'],
                         'handling' => (int) $product['handling'],
                         'weight' => $product['weight'] / pow(10, (int) $product['weightdecimals']));
    }
    return $lines;
}

// The order for the cart, a location (index) and a shipping method (key); an error key for wl_t
// when any of them does not hold.
function wl_checkout_order($locationIndex, $methodKey, $gateway)
{
    $lines = wl_checkout_lines();
    if (!$lines) {
        return $lines === null ? 'cart_no_stock' : 'checkout_empty';
    }
    $locations = wl_locations();
    if ($locationIndex === null || !isset($locations[$locationIndex])) {
        return 'checkout_bad_location';
    }
    $location = $locations[$locationIndex];
    $subtotal = 0;
    $weight = 0;
    $tax = 0;
    foreach ($lines as $line) {
        $subtotal += $line['total'];
        $weight += $line['weight'] * $line['qty'];
        $rate = isset($location['categories'][$line['tax']]) ? $location['categories'][$line['tax']] : 0;
        $tax += intval(round($line['total'] * $rate / 100));
    }
    $method = null;
    foreach (wl_shipping_methods($location, $weight) as $offered) {
        if ($offered['key'] === $methodKey) {
            $method = $offered;
        }
    }
    if ($method === null && ($methodKey !== '' || wl_force_shipping())) {
        return 'checkout_bad_shipping';
    }
    $shipping = wl_shipping_cost($method === null ? array('type' => 0, 'amount' => 0) : $method, $lines, $subtotal);
    $tax += intval(round($shipping * $location['shipping'] / 100));
    foreach ($lines as &$line) {
        unset($line['tax'], $line['shipping'], $line['handling'], $line['weight']);
    }
    return array('id' => wl_new_order_id(), 'status' => 'pending', 'made' => time(), 'gateway' => $gateway,
                 'lines' => $lines, 'subtotal' => $subtotal, 'shipping' => $shipping, 'tax' => $tax,
                 'total' => $subtotal + $shipping + $tax, 'currency' => (string) wl_config('currency'),
                 'location' => $location['name'], 'shippingmethod' => $method === null ? '' : $method['label']);
}
