<?php
require __DIR__ . '/config.inc.php';
require WL_PHP . '/store.inc.php';
// The products whose texts hold every word of the search, a page of them at a time, in the
// theme's page.
const WL_SEARCH_MAX = 200;
$given = $_GET['search'] ?? '';
$text = wl_text_param('search', WL_SEARCH_MAX);
$message = $text === null && $given !== '' ? 'search_too_long' : ((string)$text === '' ? 'search_word_needed' : '');
if ($message === 'search_too_long') {
    http_response_code(400);
}
$text = (string)$text;
$found = $message === '' ? wl_search($text) : array();
$pages = max(1, (int)ceil(count($found) / WL_PAGE_SIZE));
$page = min(wl_int_param('page', 1, PHP_INT_MAX) ?? 1, $pages);
wl_render('search', array('search' => array(
    'text' => $text,
    'message' => $message,
    'found' => array_slice($found, ($page - 1) * WL_PAGE_SIZE, WL_PAGE_SIZE),
    'count' => count($found),
    'page' => $page,
    'pages' => $pages,
)));
