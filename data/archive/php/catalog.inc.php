<?php
defined('WL_STORE') or exit;
// The data interface of the store front over either back end (phppro: data.php, phphosted:
// shop.dat). Texts come escaped for HTML, descriptions and contents as HTML, money in hundredths.

function wl_config($key, $default = null)
{
    static $config = null;
    if ($config === null) {
        $config = wl_be_config();
    }
    return $config[$key] ?? $default;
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
    return wl_be_products(function ($p) use ($groupId) {
        return $p['groupid'] === (int)$groupId && $p['showincategory'];
    });
}

function wl_starred_products()
{
    return wl_be_products(function ($p) {
        return $p['starred'];
    });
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

// The words of a search text (at most ten), or null when the text is unusable.
function wl_search($text)
{
    $words = preg_split('/\s+/u', trim($text), -1, PREG_SPLIT_NO_EMPTY);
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
