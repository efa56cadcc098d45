<?php
defined('WL_STORE') or exit;
// The own-server store's data: "data.php", read once per request, in the shapes of the data
// interface (catalog.inc.php).

function wl_pro_data()
{
    static $data = null;
    if ($data === null) {
        wl_pro_memory_for(WL_DATA . '/data.php');
        $data = include WL_DATA . '/data.php';
        if (!is_array($data)) {
            wl_fail(503, 'bad_request');
        }
    }
    return $data;
}

// Compiling the data file takes about twelve times its size in memory, far more than a large store's
// 128 MB default allows (OPcache keeps the compiled file, so only the request that compiles it
// needs this). The limit is raised for that, with room to spare, and never lowered.
function wl_pro_memory_for($file)
{
    $limit = trim((string) ini_get('memory_limit'));
    $units = array('k' => 1024, 'm' => 1048576, 'g' => 1073741824);
    $unit = strtolower(substr($limit, -1));
    $bytes = isset($units[$unit]) ? (int) substr($limit, 0, -1) * $units[$unit] : (int) $limit;
    $needed = 16 * (int) @filesize($file) + 64 * 1048576;
    if ($bytes > 0 && $bytes < $needed) {
        @ini_set('memory_limit', (string) $needed);
    }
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

// The products whose data entries the callback keeps, in the file's order. Only those become
// records: a category or the starred list is picked from ten thousand entries without making a
// record of each.
function wl_pro_products($keep)
{
    $found = array();
    foreach (wl_pro_data()['products'] as $id => $p) {
        if ($keep($p, $id)) {
            $found[] = wl_product_record($id, $p);
        }
    }
    return $found;
}

// Every product: the stock script answers for all of them.
function wl_be_all_products()
{
    return wl_pro_products(function () {
        return true;
    });
}

function wl_be_group_products($groupId)
{
    return wl_pro_products(function ($p) use ($groupId) {
        return (int)($p['internal']['groupid'] ?? -1) === $groupId
            && (string)($p['information']['showincategory'] ?? '') === '1';
    });
}

function wl_be_starred_products()
{
    return wl_pro_products(function ($p) {
        return (string)($p['information']['isstarred'] ?? '') === '1';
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
            'metadescription' => (string)($p['metadescription'] ?? ''),
            'metakeywords' => (string)($p['metakeywords'] ?? ''),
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
    return wl_pro_products(function ($entry, $id) use ($patterns) {
        $p = wl_product_record($id, $entry);
        $text = wl_plain(strip_tags($p['title'] . ' ' . $p['summary'] . ' ' . $p['description'] . ' ' . $p['sku']));
        foreach ($patterns as $pattern) {
            if (!preg_match($pattern, $text)) {
                return false;
            }
        }
        return true;
    });
}
