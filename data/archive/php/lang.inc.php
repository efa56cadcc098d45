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

// The language of the store's texts, as the pages' lang attribute names it.
function wl_language_code()
{
    $folder = basename(wl_language_folder());
    return in_array($folder, array('de', 'es'), true) ? $folder : 'en';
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
            'weight' => 'Weight',
            'picture' => 'picture',
            'search_word' => 'Search for',
            'search_word_needed' => 'Please type a word to search for.',
            'search_hits' => '%d products found.',
            'search_pages' => 'Pages of the search results',
            'search_page' => 'Page %d of %d',
            'search_previous' => 'Previous page',
            'search_next' => 'Next page',
            'categories' => 'Categories',
            'checkout' => 'Checkout',
            'order_number' => 'Order number',
            'order_subtotal' => 'Subtotal',
            'order_shipping' => 'Shipping',
            'order_tax' => 'Tax',
            'order_total' => 'Total',
            'order_mail_intro' => 'A new order has been paid in your store.',
            'order_oversold' => 'Oversold: when the payment arrived, the stock no longer held every unit of this order. The payment has been taken.',
            'order_late' => 'Late: the payment arrived after the checkout had expired; its units were no longer held for it. The payment has been taken.',
            'stock_mail_intro' => 'These products are out of stock:',
            'log_title' => 'Transaction log',
            'log_refused' => 'Wrong user name or password.',
            'log_user' => 'User name',
            'log_password' => 'Password',
            'log_in' => 'Log in',
            'log_out' => 'Log out',
            'log_csv' => 'Download all orders as CSV',
            'log_date' => 'Date',
            'log_gateway' => 'Payment',
            'log_back' => 'Back to the orders',
            'log_transaction' => 'Transaction',
            'log_product' => 'Product',
            'log_quantity' => 'Quantity',
            'log_unit' => 'Unit price',
            'log_locked' => 'Too many failed log-ins from your address. Please try again in %d minutes.',
            'data_exposed' => 'The store is closed: its web server hands out the store\'s data file to anyone. The owner must deny access to it (vtdata/store).',
            'data_unchecked' => 'The store is closed: it cannot make sure that its web server refuses the store\'s data file to visitors. The owner must deny access to it (vtdata/store).',
            'store_unwritable' => 'The store cannot record your order now: its data folder cannot be written. Please try again later; the owner finds the reason in the web server\'s error log.',
            'log_oversold' => 'Oversold',
            'log_late' => 'Late',
            'checkout_location' => 'Location',
            'checkout_shipping' => 'Shipping method',
            'checkout_update' => 'Update',
            'checkout_pay_2co' => 'Pay with 2Checkout',
            'checkout_pay_wpay' => 'Pay with WorldPay',
            'checkout_pay_authnet' => 'Pay by credit card',
            'checkout_pay_ppwps' => 'Pay with PayPal',
            'checkout_pay_ppec' => 'Check out with PayPal',
            'checkout_pay_gc' => 'Pay with Google Checkout',
            'checkout_to_gateway' => 'You are taken to the payment page.',
            'checkout_continue' => 'Continue',
            'checkout_paid' => 'Thank you: your payment has been received.',
            'checkout_not_paid' => 'Your payment has not been confirmed yet.',
            'checkout_gateway_error' => 'The payment service cannot be reached. Please try again later.',
            'checkout_empty' => 'Your cart is empty.',
            'checkout_bad_location' => 'Please choose a location.',
            'checkout_bad_shipping' => 'Please choose a shipping method.',
            'checkout_too_many' => 'Too many checkouts were started from your address. Please try again later.',
            'unmatched_mail_intro' => 'A payment has arrived that pays no order waiting for it. The payment has been taken; please check it with the payment service.',
            'unmatched_paid' => 'The order it names had already been paid.',
            'unmatched_unknown' => 'The order it names is not known to the store (its checkout was forgotten or never made).',
            'unmatched_gateway' => 'The order it names was checked out with another payment service.',
            'unmatched_amount' => 'Its amount is not the amount of the order it names.',
            'unmatched_currency' => 'Its currency is not the currency of the order it names.',
            'log_unmatched' => 'Payments that match no order',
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
