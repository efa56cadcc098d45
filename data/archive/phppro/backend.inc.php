<?php
defined('WL_STORE') or exit;
// The own-server store's data: "data.php", read once per request, in the shapes of the data
// interface (catalog.inc.php).

function wl_pro_data()
{
    static $data = null;
    if ($data === null) {
        $data = include WL_DATA . '/data.php';
        if (!is_array($data)) {
            wl_fail(503, 'bad_request');
        }
    }
    return $data;
}

function wl_pro_list($value)
{
    return is_array($value) ? $value : array();
}

function wl_pro_product($id, $p)
{
    $info = wl_pro_list($p['information'] ?? null);
    $pricing = wl_pro_list($p['pricing'] ?? null);
    $charging = wl_pro_list($p['charging'] ?? null);
    $quantity = wl_pro_list($p['quantity'] ?? null);
    $extra = wl_pro_list($p['extraoptions'] ?? null);
    $options = array();
    foreach (wl_pro_list($extra['option'] ?? null) as $option) {
        $items = array();
        foreach (wl_pro_list($option['items']['item'] ?? null) as $item) {
            $items[] = array('id' => (int)($item['id'] ?? -1), 'label' => (string)($item['label'] ?? ''),
                'price' => (int)($item['price'] ?? 0));
        }
        $options[] = array('label' => (string)($option['label'] ?? ''), 'items' => $items);
    }
    $images = array();
    $pictures = wl_pro_list($p['images'] ?? null);
    foreach (array_merge(array($pictures['main'] ?? null), wl_pro_list($pictures['thumb'] ?? null)) as $picture) {
        if (is_array($picture) && !empty($picture['full'])) {
            $images[] = array('full' => (string)$picture['full'], 'small' => (string)($picture['small'] ?? $picture['full']));
        }
    }
    $tracked = (string)wl_config('track_stock', '') === '1';
    return array(
        'id' => (int)$id,
        'groupid' => (int)($p['internal']['groupid'] ?? -1),
        'title' => (string)($info['title'] ?? ''),
        'summary' => (string)($info['shortdescription'] ?? ''),
        'description' => (string)($info['longdescription'] ?? ''),
        'sku' => (string)($info['sku'] ?? ''),
        'price' => (int)($pricing['yourprice'] ?? 0),
        'retailprice' => (int)($pricing['retailprice'] ?? 0),
        'weight' => (int)($info['weight'] ?? 0),
        'weightdecimals' => (int)($info['weightdecimals'] ?? 0),
        'weightunits' => (string)($info['weightunits'] ?? ''),
        'tax' => (string)($charging['tax'] ?? ''),
        'shipping' => (int)($charging['shipping'] ?? 0),
        'handling' => (int)($charging['handling'] ?? 0),
        'stock' => $tracked ? (int)($info['stocksunit'] ?? 0) : null,
        'showstock' => (string)($info['showstock'] ?? '') === '1',
        'starred' => (string)($info['isstarred'] ?? '') === '1',
        'showincategory' => (string)($info['showincategory'] ?? '') === '1',
        'quantity' => array(
            'type' => (string)($quantity['typequantity'] ?? ''),
            'default' => (int)($quantity['defaultquantity'] ?? 1),
            'min' => (int)($quantity['minrangequantity'] ?? 1),
            'max' => (int)($quantity['maxrangequantity'] ?? 0),
        ),
        'options' => $options,
        'forceoptions' => (string)($extra['forceoptions'] ?? '') === '1',
        'images' => $images,
    );
}

function wl_be_config()
{
    return wl_pro_list(wl_pro_data()['shop'] ?? null);
}

function wl_be_product($id)
{
    $products = wl_pro_data()['products'];
    return isset($products[$id]) ? wl_pro_product($id, $products[$id]) : null;
}

// Every product, in the file's order; the callback picks.
function wl_be_products($keep)
{
    $found = array();
    foreach (wl_pro_data()['products'] as $id => $p) {
        $product = wl_pro_product($id, $p);
        if ($keep($product)) {
            $found[] = $product;
        }
    }
    return $found;
}

function wl_be_groups()
{
    $groups = array();
    foreach (wl_pro_list(wl_pro_data()['groups'] ?? null) as $id => $g) {
        $groups[(int)$id] = array(
            'id' => (int)$id,
            'parentid' => (int)($g['parentid'] ?? -1),
            'name' => (string)($g['name'] ?? ''),
            'content' => (string)($g['content'] ?? ''),
            'image' => (string)($g['image'] ?? ''),
            'tileimage' => (string)($g['tileimage'] ?? ''),
        );
    }
    return $groups;
}

function wl_be_pages()
{
    $pages = array();
    foreach (wl_pro_list(wl_pro_data()['pages'] ?? null) as $p) {
        $pages[] = array(
            'id' => (int)($p['id'] ?? -1),
            'type' => (string)($p['type'] ?? ''),
            'name' => (string)($p['name'] ?? ''),
            'filename' => (string)($p['filename'] ?? ''),
            'headertext' => (string)($p['headertext'] ?? ''),
            'pagehref' => (string)($p['pagehref'] ?? ''),
            'content' => (string)($p['content'] ?? ''),
        );
    }
    return $pages;
}

// Products whose texts hold every word, letter case aside.
function wl_be_search($words)
{
    $patterns = array();
    foreach ($words as $word) {
        $patterns[] = '/' . preg_quote($word, '/') . '/iu';
    }
    return wl_be_products(function ($p) use ($patterns) {
        $text = wl_plain(strip_tags($p['title'] . ' ' . $p['summary'] . ' ' . $p['description'] . ' ' . $p['sku']));
        foreach ($patterns as $pattern) {
            if (!preg_match($pattern, $text)) {
                return false;
            }
        }
        return true;
    });
}
