<?php
defined('WL_STORE') or exit;
// The data interface of the store front over either back end (phppro: data.php, phphosted:
// shop.dat). Texts come escaped for HTML, descriptions and contents as HTML, money in hundredths.

// The products one page of a listing shows.
const WL_PAGE_SIZE = 24;

// An array, or none for anything else.
function wl_list($value)
{
    return is_array($value) ? $value : array();
}

// A product of the store's data (data.php's array, or the hosted database's object) in the shape
// of the data interface.
function wl_product_record($id, $p)
{
    $info = wl_list($p['information'] ?? null);
    $pricing = wl_list($p['pricing'] ?? null);
    $charging = wl_list($p['charging'] ?? null);
    $quantity = wl_list($p['quantity'] ?? null);
    $extra = wl_list($p['extraoptions'] ?? null);
    $options = array();
    foreach (wl_list($extra['option'] ?? null) as $option) {
        $items = array();
        foreach (wl_list($option['items']['item'] ?? null) as $item) {
            $items[] = array('id' => (int)($item['id'] ?? -1), 'label' => (string)($item['label'] ?? ''),
                'price' => (int)($item['price'] ?? 0));
        }
        $options[] = array('label' => (string)($option['label'] ?? ''), 'items' => $items);
    }
    $images = array();
    $pictures = wl_list($p['images'] ?? null);
    foreach (array_merge(array($pictures['main'] ?? null), wl_list($pictures['thumb'] ?? null)) as $picture) {
        if (is_array($picture) && !empty($picture['full'])) {
            $images[] = array('full' => (string)$picture['full'], 'small' => (string)($picture['small'] ?? $picture['full']));
        }
    }
    $tracked = wl_setting_on('track_stock');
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
        'showweight' => wl_text_on($info['showweight'] ?? ''),
        'metadescription' => (string)($info['metadescription'] ?? ''),
        'metakeywords' => (string)($info['metakeywords'] ?? ''),
        'tax' => (string)($charging['tax'] ?? ''),
        'shipping' => (int)($charging['shipping'] ?? 0),
        'handling' => (int)($charging['handling'] ?? 0),
        'stock' => $tracked ? (int)($info['stocksunit'] ?? 0) : null,
        'showstock' => wl_text_on($info['showstock'] ?? ''),
        'publishedstock' => is_numeric($info['stocksunit'] ?? null) ? (int)$info['stocksunit'] : null,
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

function wl_config($key, $default = null)
{
    static $config = null;
    if ($config === null) {
        $config = wl_be_config();
    }
    return $config[$key] ?? $default;
}

// A switch of the store's settings.
function wl_setting_on($key)
{
    return wl_text_on(wl_config($key, ''));
}

function wl_product($id)
{
    static $cache = array();
    if (!array_key_exists($id, $cache)) {
        $cache[$id] = wl_be_product((int)$id);
    }
    return $cache[$id];
}

function wl_group_products($groupId)
{
    return wl_be_group_products((int)$groupId);
}

function wl_starred_products()
{
    return wl_be_starred_products();
}

function wl_all_groups()
{
    static $groups = null;
    if ($groups === null) {
        $groups = wl_be_groups();
    }
    return $groups;
}

function wl_group($id)
{
    return wl_all_groups()[(int)$id] ?? null;
}

function wl_groups($parentId)
{
    return array_values(array_filter(wl_all_groups(), function ($g) use ($parentId) {
        return $g['parentid'] === (int)$parentId;
    }));
}

function wl_pages()
{
    static $pages = null;
    if ($pages === null) {
        $pages = wl_be_pages();
    }
    return $pages;
}

function wl_page($id)
{
    foreach (wl_pages() as $page) {
        if ($page['id'] === (int)$id) {
            return $page;
        }
    }
    return null;
}

// The products found by the words of a search text (the first ten words count). Control
// characters part words like blanks: a NUL or an escape is never part of a word.
function wl_search($text)
{
    $words = preg_split('/[\s\p{Cc}]+/u', $text, -1, PREG_SPLIT_NO_EMPTY);
    if ($words === false || count($words) === 0) {
        return array();
    }
    return wl_be_search(array_slice($words, 0, 10));
}

// The price of one item with the chosen options (option index => item id); null when a choice is
// not one of the product's, or a forced option is left out.
function wl_unit_price($product, $choice)
{
    $price = $product['price'];
    foreach ($choice as $index => $itemId) {
        $option = $product['options'][$index] ?? null;
        if ($option === null) {
            return null;
        }
        $found = null;
        foreach ($option['items'] as $item) {
            if ($item['id'] === $itemId) {
                $found = $item;
            }
        }
        if ($found === null) {
            return null;
        }
        $price += $found['price'];
    }
    if ($product['forceoptions'] && count($choice) !== count($product['options'])) {
        return null;
    }
    return $price;
}
