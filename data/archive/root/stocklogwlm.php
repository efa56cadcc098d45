<?php
// The units sold since the program last fetched them, for the program's inventory download. The
// program logs in with HTTP digest authentication (MD5), or sends the key in the query when the
// web server does not pass authentication through. The key is never written anywhere.
require __DIR__ . '/config.inc.php';
require WL_PHP . '/store.inc.php';
require_once WL_PHP . '/digestlogin.inc.php';

const WL_STOCK_USER = '@STOCK_SCRIPT_USER@';

$key = (string) wl_config('keypass', '');
if ($key === '' || !wl_config('track_stock')) {
    wl_fail(404);
}
$byQuery = isset($_GET['key']) && is_string($_GET['key']) && hash_equals($key, $_GET['key']);
if (!$byQuery && !wl_digest_login('stocks', WL_STOCK_USER, $key)) {
    exit;
}
header('Content-Type: text/plain; charset=UTF-8');
header('Cache-Control: no-store');
echo wl_stock_fetch();
