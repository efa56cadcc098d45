<?php
defined('WL_STORE') or exit;
// The store's texts for its visitors: English here, German or Spanish from the language file the
// generator lays into the language folder.

function wl_language_folder()
{
    static $folder = null;
    if ($folder === null) {
        $folder = WL_DATA;
        foreach (array('de', 'es') as $code) {
            if (is_dir(WL_DATA . '/' . $code)) {
                $folder = WL_DATA . '/' . $code;
            }
        }
    }
    return $folder;
}

function wl_t($key)
{
    static $texts = null;
    if ($texts === null) {
        $texts = array(
            'not_found' => 'The page you asked for does not exist.',
            'bad_request' => 'The request could not be carried out.',
            'back_to_store' => 'Back to the store',
            'add_to_cart' => 'Add to cart',
            'quantity' => 'Quantity',
            'cart_title' => 'Shopping cart',
            'cart_empty' => 'Your cart is empty.',
            'cart_product' => 'Product',
            'cart_price' => 'Price',
            'cart_total' => 'Total',
            'cart_subtotal' => 'Subtotal',
            'cart_update' => 'Update',
            'cart_remove' => 'Remove',
            'cart_bad_product' => 'That product is not in the store.',
            'cart_bad_option' => 'Please choose from the product\'s options.',
            'cart_bad_quantity' => 'That quantity is not possible for this product.',
            'cart_no_stock' => 'There are not enough items in stock.',
            'cart_bad_token' => 'Your session has expired; please try again.',
            'search' => 'Search',
            'search_results' => 'Search results',
            'search_none' => 'No product matches your search.',
            'search_too_long' => 'The search text is too long.',
            'in_stock' => 'In stock',
            'categories' => 'Categories',
        );
        $file = wl_language_folder() . '/language.dat.php';
        if (is_file($file)) {
            $more = include $file;
            if (is_array($more)) {
                $texts = array_merge($texts, $more);
            }
        }
    }
    return $texts[$key] ?? $key;
}
