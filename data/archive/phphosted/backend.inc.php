<?php
defined('WL_STORE') or exit;
// The hosted store's data: the database "store/shop.dat", opened read-only, every value bound to
// a prepared statement, in the shapes of the data interface (catalog.inc.php). The store answers
// only while its web server refuses to hand out the database itself.
require __DIR__ . '/exposure.inc.php';

function wl_db()
{
    static $db = null;
    if ($db === null) {
        wl_refuse_if_data_exposed();
        try {
            $db = new PDO('sqlite:' . WL_VTDATA . '/store/shop.dat', null, null, array(
                PDO::ATTR_ERRMODE => PDO::ERRMODE_EXCEPTION,
                PDO::SQLITE_ATTR_OPEN_FLAGS => PDO::SQLITE_OPEN_READONLY,
            ));
        } catch (PDOException $e) {
            wl_fail(503, 'bad_request');
        }
    }
    return $db;
}

function wl_db_rows($sql, $values = array())
{
    try {
        $statement = wl_db()->prepare($sql);
        $statement->execute($values);
        return $statement->fetchAll(PDO::FETCH_ASSOC);
    } catch (PDOException $e) {
        wl_fail(503, 'bad_request');
    }
}

// A stored JSON object; the members that hold repeated elements by position ("00000001" ...)
// become lists, as data.php has them.
function wl_db_object($json)
{
    $value = json_decode((string)$json, true);
    return is_array($value) ? wl_db_lists($value) : array();
}

function wl_db_lists($value)
{
    if (!is_array($value)) {
        return $value;
    }
    $positions = $value !== array();
    foreach ($value as $key => $item) {
        $value[$key] = wl_db_lists($item);
        $positions = $positions && preg_match('/^[0-9]{8}$/', (string)$key);
    }
    if ($positions) {
        ksort($value, SORT_STRING);
        return array_values($value);
    }
    return $value;
}

function wl_be_config()
{
    $config = array();
    foreach (wl_db_rows('SELECT id, shortval, longval, type FROM config') as $row) {
        $value = $row['type'] === 'json' ? wl_db_object($row['longval'])
            : ($row['type'] === 'longval' ? $row['longval'] : $row['shortval']);
        $parts = explode(':', $row['id'], 2);
        if (count($parts) === 2) {
            $config[$parts[0]][$parts[1]] = $value;
        } else {
            $config[$row['id']] = $value;
        }
    }
    $config['locations'] = wl_db_locations($config);
    $config['extrashippings'] = array('extrashipping' => wl_db_extra_shippings(),
                                      'forceshipping' => wl_text_on($config['forceshipping'] ?? '') ? '1' : '');
    return $config;
}

// The tax locations with their weight-shipping rates, which the database keeps as two documents,
// in the shape data.php gives the checkout.
function wl_db_locations(array $config)
{
    $taxes = isset($config['TaxLocations']) && is_array($config['TaxLocations']) ? $config['TaxLocations'] : array();
    $rates = isset($config['ShippingRates']) && is_array($config['ShippingRates']) ? $config['ShippingRates'] : array();
    // The database keeps the locations by name; their position gives back the owner's order.
    uksort($taxes, function ($a, $b) use ($taxes) {
        return (int) (isset($taxes[$a]['position']) ? $taxes[$a]['position'] : 0)
             - (int) (isset($taxes[$b]['position']) ? $taxes[$b]['position'] : 0);
    });
    $locations = array();
    foreach ($taxes as $name => $location) {
        $categories = array();
        foreach (isset($location['taxes']) && is_array($location['taxes']) ? $location['taxes'] : array() as $category => $tax) {
            $categories[] = array('@name' => (string) $category) + (is_array($tax) ? $tax : array());
        }
        $methods = array();
        foreach (isset($rates[$name]) && is_array($rates[$name]) ? $rates[$name] : array() as $method => $prices) {
            $list = array();
            foreach (is_array($prices) ? $prices : array() as $price) {
                $list[] = array('@range' => (string) $price['range'], '@rangedigits' => (string) $price['rangedigits'],
                                'value' => $price['value'], 'digits' => $price['digits']);
            }
            $methods[] = array('@name' => (string) $method, 'price' => $list);
        }
        $locations[] = array('@name' => (string) $name, 'category' => $categories,
                             'shipping' => isset($location['shipping']) ? $location['shipping'] : null,
                             'weightmethod' => $methods);
    }
    return array('location' => $locations);
}

function wl_db_extra_shippings()
{
    $methods = array();
    foreach (wl_db_rows('SELECT show, type, amount, description FROM extrashipping ORDER BY id') as $row) {
        $methods[] = array('show' => (string) $row['show'], 'type' => (string) $row['type'],
                           'amount' => (string) $row['amount'], 'description' => (string) $row['description']);
    }
    return $methods;
}

function wl_db_products($sql, $values = array())
{
    $products = array();
    foreach (wl_db_rows($sql, $values) as $row) {
        $products[] = wl_product_record((int)$row['productid'], wl_db_object($row['object']));
    }
    return $products;
}

function wl_be_product($id)
{
    $found = wl_db_products('SELECT productid, object FROM products WHERE productid = ?', array((string)$id));
    return $found ? $found[0] : null;
}

// Every product: the stock script answers for all of them.
function wl_be_all_products()
{
    return wl_db_products('SELECT productid, object FROM products ORDER BY productid', array());
}

function wl_be_group_products($groupId)
{
    return array_values(array_filter(
        wl_db_products('SELECT productid, object FROM products WHERE groupid = ? ORDER BY CAST(catprod AS INTEGER)', array((string)$groupId)),
        function ($p) {
            return $p['showincategory'];
        }
    ));
}

function wl_be_starred_products()
{
    return wl_db_products('SELECT productid, object FROM products WHERE starred = 1 ORDER BY CAST(catprod AS INTEGER)');
}

function wl_be_groups()
{
    $groups = array();
    foreach (wl_db_rows('SELECT id, parentid, object FROM groups ORDER BY rowid') as $row) {
        $g = wl_db_object($row['object']);
        $groups[(int)$row['id']] = wl_group_record($row['id'], $row['parentid'], $g);
    }
    return $groups;
}

function wl_be_pages()
{
    $pages = array();
    foreach (wl_db_rows('SELECT id, name, type, pagehref, content, headertext, metadescription, metakeywords FROM pages ORDER BY rowid') as $row) {
        $pages[] = array(
            'id' => (int)$row['id'],
            'type' => (string)$row['type'],
            'name' => (string)$row['name'],
            'filename' => '',
            'headertext' => (string)$row['headertext'],
            'pagehref' => (string)$row['pagehref'],
            'content' => (string)$row['content'],
            'metadescription' => (string)$row['metadescription'],
            'metakeywords' => (string)$row['metakeywords'],
        );
    }
    return $pages;
}

// Products whose texts hold every word. Each word is one quoted phrase of the full-text query, so
// that quotes, "*", "OR" or "NEAR" in the search are words, never operators.
function wl_be_search($words)
{
    $phrases = array();
    foreach ($words as $word) {
        $word = trim(preg_replace('/["*]+/', ' ', $word));
        if ($word !== '') {
            $phrases[] = '"' . $word . '"';
        }
    }
    if (!$phrases) {
        return array();
    }
    return wl_db_products('SELECT p.productid, p.object FROM searchproducts s JOIN products p ON p.productid = s.productid '
        . 'WHERE searchproducts MATCH ? ORDER BY CAST(p.catprod AS INTEGER)', array(implode(' ', $phrases)));
}
