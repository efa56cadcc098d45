<?php
defined('WL_STORE') or exit;
// The pages: the templates the generator made from the theme, and the data places they call,
// which write the same markup as the theme's HTML pages with links to the store's scripts.

// Writes a page from its template ("group", "product", "index", "catpage", "cart", a static page's
// file name ...). $ids: groupID, productID, pageID (-1 when unused), page (the page row that the
// hosted store's static-page template reads).
function wl_render($name, $ids)
{
    $file = wl_language_folder() . '/' . $name . '.inc.php';
    if ($name === '' || strpbrk($name, "/\\\0") !== false || strpos($name, '..') !== false || !is_file($file)) {
        wl_fail(404);
    }
    $wl_ids = array_merge(array('groupID' => -1, 'productID' => -1, 'pageID' => -1), $ids);
    $page = $wl_ids['page'] ?? null;
    header('Content-Type: text/html; charset=UTF-8');
    header('X-Content-Type-Options: nosniff');
    include $file;
}

function wl_group_href($id)
{
    return 'viewcategory.php?id=' . (int)$id;
}

function wl_product_href($id)
{
    return 'viewitem.php?id=' . (int)$id;
}

// A page's link: the generator's address, or the page includer's for a hosted static page.
function wl_page_href($page)
{
    if (WL_MODE === 'hosted' && $page['type'] === 'staticpage') {
        return 'pageincluder.php?id=' . $page['id'];
    }
    $href = wl_plain($page['pagehref']);
    return preg_match('#^(https?://|[A-Za-z0-9_.&;-]+\.php$)#', $href) ? $href : 'index.php';
}

function wl_flag($flag, $ids)
{
    $catalog = wl_setting_on('iscatalog');
    switch ($flag) {
        case 'catalog':
            return $catalog;
        case 'not-catalog':
            return !$catalog;
        case 'preview':
            return false;
        case 'product-has-options':
            $p = wl_product($ids['productID']);
            return $p !== null && count($p['options']) > 0;
        case 'product-has-images':
            $p = wl_product($ids['productID']);
            return $p !== null && count($p['images']) > 0;
        case 'group-has-subcategories':
            return count(wl_groups($ids['groupID'])) > 0;
    }
    return false;
}

// $sizes: the picture sizes of the place (name => array(width, height)).
function wl_place($place, $ids, $sizes = array())
{
    $product = wl_product($ids['productID']);
    $group = wl_group($ids['groupID']);
    switch ($place) {
        case 'page-title':
            echo wl_page_title($product, $group, $ids);
            break;
        case 'meta':
            wl_meta($product, $group, $ids);
            break;
        case 'page-content':
            if (isset($ids['search'])) {
                wl_search_results($ids['search']);
            } else {
                $page = wl_page($ids['pageID']);
                echo $page ? $page['content'] : '';
            }
            break;
        case 'shop-name':
            echo wl_config('name', '');
            break;
        case 'currency-symbol':
            echo wl_config('currencysymbol', '');
            break;
        case 'footer':
        case 'copyright':
            echo wl_config($place, '');
            break;
        case 'header-content':
            echo wl_config('headercontent', '');
            break;
        case 'preview-message':
            break;
        case 'page-menu':
            $catalog = wl_flag('catalog', $ids);
            echo '<ul class="wl-page-menu">';
            foreach (wl_pages() as $p) {
                if (!$catalog || $p['type'] !== 'cart') {
                    echo '<li><a href="', wl_h(wl_page_href($p)), '">', $p['name'], '</a></li>';
                }
            }
            echo '</ul>';
            break;
        case 'category-tree':
            wl_group_links(-1, true);
            break;
        case 'subcategories':
            wl_group_links($ids['groupID'], false);
            break;
        case 'product-list-starred':
            wl_product_list(wl_starred_products(), $sizes['picture']);
            break;
        case 'product-list-category':
            wl_product_list(wl_group_products($ids['groupID']), $sizes['picture']);
            break;
        case 'group-name':
            echo $group ? $group['name'] : '';
            break;
        case 'group-description':
            echo $group ? $group['content'] : '';
            break;
        case 'product-title':
            echo $product ? $product['title'] : '';
            break;
        case 'product-summary':
            echo $product ? $product['summary'] : '';
            break;
        case 'product-description':
            echo $product ? $product['description'] : '';
            break;
        case 'product-price':
            if ($product) {
                wl_price($product['price']);
            }
            break;
        case 'product-options':
            wl_product_options($product);
            break;
        case 'product-images':
            wl_product_images($product, $sizes);
            break;
        case 'product-weight':
            if ($product && $product['showweight']) {
                // The weight is kept in units of its last decimal.
                $decimals = max(0, min(6, $product['weightdecimals']));
                echo '<p class="wl-weight">', wl_h(wl_t('weight')), ': ',
                    number_format($product['weight'] / 10 ** $decimals, $decimals, '.', ''), ' ', $product['weightunits'], '</p>';
            }
            break;
        case 'product-stock':
            // The store's own count where it tracks its stock, else the count it was published with.
            $units = $product === null ? null : ($product['stock'] !== null ? wl_stock_left($product) : $product['publishedstock']);
            if ($product && $product['showstock'] && $units !== null && $units >= 0) {
                echo '<p class="wl-stock">', wl_h(wl_t('in_stock')), ': ', (int)$units, '</p>';
            }
            break;
        case 'add-to-cart':
            wl_add_to_cart($product, $ids);
            break;
        case 'cart':
            // The checkout's later steps show themselves in the cart's place.
            if (isset($ids['checkout'])) {
                echo wl_checkout_place($ids['checkout']);
            } else {
                wl_cart_table();
            }
            break;
    }
}

function wl_page_title($product, $group, $ids)
{
    if (isset($ids['search'])) {
        return wl_h(wl_t('search_results'));
    }
    $page = wl_page($ids['pageID']);
    return $product ? $product['title'] : ($group ? $group['name'] : ($page ? $page['headertext'] : wl_config('name', '')));
}

// The head's description and keywords: the product's, else the category's, else the page's (texts
// escaped by the generator, quotes too). Without a typed description the page's title describes it.
function wl_meta($product, $group, $ids)
{
    $from = $product ?? $group ?? (isset($ids['search']) ? null : wl_page($ids['pageID']));
    $description = trim($from['metadescription'] ?? '');
    if ($description === '') {
        $description = trim(wl_page_title($product, $group, $ids));
    }
    echo '<meta name="description" content="', $description, '"/>';
    $keywords = trim($from['metakeywords'] ?? '');
    if ($keywords !== '') {
        echo '<meta name="keywords" content="', $keywords, '"/>';
    }
}

// A picture of the given size (array(width, height)), described by the link around it.
function wl_picture($src, $size, $class = '')
{
    return '<img' . ($class === '' ? '' : ' class="' . $class . '"') . ' src="' . wl_h($src) . '" alt="" width="'
        . (int)$size[0] . '" height="' . (int)$size[1] . '"/>';
}

// The first picture large from its full-size file, the others small; each link named by the
// product's title and the picture's place.
function wl_product_images($product, $sizes)
{
    echo '<div class="wl-gallery">';
    foreach ($product ? $product['images'] : array() as $index => $image) {
        echo '<a class="wl-picture" href="', wl_h($image['full']), '">',
            $index === 0 ? wl_picture($image['full'], $sizes['main'], 'wl-main-picture') : wl_picture($image['small'], $sizes['picture']),
            '<span class="wl-hidden">', $product['title'], ', ', wl_h(wl_t('picture')), ' ', $index + 1, '</span></a>';
    }
    echo '</div>';
}

// The search form, the message of a search that cannot run (no word, too long a text), else one
// page of the hits and the links to the others. $search: text, message (a text's key or empty),
// found (this page's products), count, page, pages.
function wl_search_results($search)
{
    echo '<form class="wl-search" role="search" method="get" action="searchproducts.php">',
        '<label for="wl-search-text">', wl_h(wl_t('search_word')), '</label> ',
        '<input type="search" id="wl-search-text" name="search" maxlength="', WL_SEARCH_MAX, '" value="',
        wl_h($search['text']), '"/> <button type="submit">', wl_h(wl_t('search')), '</button></form>';
    if ($search['message'] !== '') {
        echo '<p class="wl-message">', wl_h(wl_t($search['message'])), '</p>';
        return;
    }
    if (!$search['found']) {
        echo '<p class="wl-message">', wl_h(wl_t('search_none')), '</p>';
        return;
    }
    echo '<p class="wl-hits">', wl_h(sprintf(wl_t('search_hits'), $search['count'])), '</p>';
    wl_product_list($search['found'], array(160, 160));
    if ($search['pages'] > 1) {
        $link = function ($page, $text, $rel) use ($search) {
            return '<a rel="' . $rel . '" href="searchproducts.php?search=' . wl_h(rawurlencode($search['text']))
                . '&amp;page=' . $page . '">' . wl_h(wl_t($text)) . '</a> ';
        };
        echo '<nav class="wl-pager" aria-label="', wl_h(wl_t('search_pages')), '">';
        if ($search['page'] > 1) {
            echo $link($search['page'] - 1, 'search_previous', 'prev');
        }
        echo '<span>', wl_h(sprintf(wl_t('search_page'), $search['page'], $search['pages'])), '</span> ';
        if ($search['page'] < $search['pages']) {
            echo $link($search['page'] + 1, 'search_next', 'next');
        }
        echo '</nav>';
    }
}

function wl_price($amount)
{
    echo '<span class="wl-price" data-amount="', (int)$amount, '">', wl_money($amount), '</span>';
}

function wl_group_links($parentId, $deep)
{
    $groups = wl_groups($parentId);
    if (!$groups) {
        return;
    }
    echo '<ul class="wl-categories">';
    foreach ($groups as $g) {
        echo '<li><a href="', wl_group_href($g['id']), '">', $g['name'], '</a>';
        if ($deep) {
            wl_group_links($g['id'], true);
        }
        echo '</li>';
    }
    echo '</ul>';
}

function wl_product_list($products, $size)
{
    echo '<ul class="wl-products">';
    foreach ($products as $p) {
        echo '<li><a href="', wl_product_href($p['id']), '">';
        if ($p['images']) {
            echo wl_picture($p['images'][0]['small'], $size);
        }
        echo '<span class="wl-title">', $p['title'], '</span></a>';
        wl_price($p['price']);
        echo '</li>';
    }
    echo '</ul>';
}

function wl_product_options($product)
{
    foreach ($product ? $product['options'] : array() as $index => $option) {
        echo '<label class="wl-option">', $option['label'], '<select name="option', $index, '" form="wl-add-to-cart">';
        foreach ($option['items'] as $item) {
            echo '<option value="', $item['id'], '" data-price="', $item['price'], '">', $item['label'], '</option>';
        }
        echo '</select></label>';
    }
}

function wl_add_to_cart($product, $ids)
{
    if (!$product || wl_flag('catalog', $ids) || !wl_setting_on('showaddcart')) {
        return;
    }
    list($min, $max) = wl_quantity_range($product);
    echo '<form class="wl-add-to-cart" id="wl-add-to-cart" method="post" action="controller.php">', wl_csrf_field(),
        '<input type="hidden" name="action" value="add"/><input type="hidden" name="id" value="', $product['id'], '"/>',
        '<label class="wl-quantity">', wl_h(wl_t('quantity')), ' <input type="number" name="quantity" value="',
        max($min, min($max, $product['quantity']['default'])), '" min="', $min, '" max="', $max, '"/></label>',
        '<button type="submit">', wl_h(wl_t('add_to_cart')), '</button></form>';
}

function wl_cart_table()
{
    $lines = wl_cart_lines();
    echo '<div class="wl-cart">';
    if (isset($_GET['error']) && is_string($_GET['error']) && preg_match('/^cart_[a-z_]+$/', $_GET['error'])) {
        echo '<p class="wl-error">', wl_h(wl_t($_GET['error'])), '</p>';
    }
    if (!$lines) {
        echo '<p>', wl_h(wl_t('cart_empty')), '</p></div>';
        return;
    }
    echo '<table><thead><tr><th>', wl_h(wl_t('cart_product')), '</th><th>', wl_h(wl_t('cart_price')), '</th><th>',
        wl_h(wl_t('quantity')), '</th><th>', wl_h(wl_t('cart_total')), '</th></tr></thead><tbody>';
    foreach ($lines as $line) {
        echo '<tr data-key="', wl_h($line['key']), '"><td><a href="', wl_product_href($line['id']), '">', $line['title'],
            '</a>';
        foreach ($line['options'] as $label) {
            echo '<br/><span class="wl-option">', $label, '</span>';
        }
        echo '</td><td>';
        wl_price($line['unit']);
        echo '</td><td><form method="post" action="controller.php">', wl_csrf_field(),
            '<input type="hidden" name="action" value="update"/><input type="hidden" name="key" value="', wl_h($line['key']),
            '"/><input type="number" name="quantity" value="', $line['qty'], '" min="0" aria-label="',
            wl_h(wl_t('quantity')), '"/><button type="submit">',
            wl_h(wl_t('cart_update')), '</button></form></td><td>';
        wl_price($line['total']);
        echo '</td></tr>';
    }
    echo '</tbody><tfoot><tr><td colspan="3">', wl_h(wl_t('cart_subtotal')), '</td><td class="wl-subtotal">';
    wl_price(wl_cart_subtotal());
    echo '</td></tr></tfoot></table><p class="wl-checkout"><a href="cart.php?step=checkout">', wl_h(wl_t('checkout')),
        '</a></p></div>';
}
