<?php
// The hosted store's router for PHP's built-in web server ("php -S address router.php"), which
// knows no access rules: it refuses the data folder, with nothing in the answer as the store's data
// files give, and leaves every other request to the server.
if (PHP_SAPI !== 'cli-server') {
    exit;
}
$path = rawurldecode((string) parse_url((string) ($_SERVER['REQUEST_URI'] ?? '/'), PHP_URL_PATH));
if (preg_match('#(^|[/\\\\])vtdata([/\\\\.]|$)#i', $path) === 1) {
    http_response_code(403);
    header('Content-Type: text/plain; charset=UTF-8');
    return true;
}
// Tells the store, whose script runs next in this request, that the data folder is refused.
define('WL_ROUTER_REFUSES_DATA', true);
return false;
