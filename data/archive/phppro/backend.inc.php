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

function wl_be_config()
{
    return wl_list(wl_pro_data()['shop'] ?? null);
}

function wl_be_product($id)
{
    $products = wl_pro_data()['products'];
    return isset($products[$id]) ? wl_product_record($id, $products[$id]) : null;
}

// The products the callback keeps, in the file's order.
function wl_pro_products($keep)
{
    $found = array();
    foreach (wl_pro_data()['products'] as $id => $p) {
        $product = wl_product_record($id, $p);
        if ($keep($product)) {
            $found[] = $product;
        }
    }
    return $found;
}

// Every product: the stock script answers for all of them.
function wl_be_all_products()
{
    return wl_pro_products(function ($p) {
        return true;
    });
}

function wl_be_group_products($groupId)
{
    return wl_pro_products(function ($p) use ($groupId) {
        return $p['groupid'] === $groupId && $p['showincategory'];
    });
}

function wl_be_starred_products()
{
    return wl_pro_products(function ($p) {
        return $p['starred'];
    });
}

function wl_be_groups()
{
    $groups = array();
    foreach (wl_list(wl_pro_data()['groups'] ?? null) as $id => $g) {
        $groups[(int)$id] = wl_group_record($id, $g['parentid'] ?? -1, $g);
    }
    return $groups;
}

function wl_be_pages()
{
    $pages = array();
    foreach (wl_list(wl_pro_data()['pages'] ?? null) as $p) {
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
    return wl_pro_products(function ($p) use ($patterns) {
        $text = wl_plain(strip_tags($p['title'] . ' ' . $p['summary'] . ' ' . $p['description'] . ' ' . $p['sku']));
        foreach ($patterns as $pattern) {
            if (!preg_match($pattern, $text)) {
                return false;
            }
        }
        return true;
    });
}
