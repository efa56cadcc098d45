<?php
require __DIR__ . '/config.inc.php';
require WL_PHP . '/store.inc.php';
// The products whose texts hold every word of the search.
const WL_SEARCH_MAX = 200;
$text = wl_text_param('search', WL_SEARCH_MAX);
if ($text === null) {
    wl_fail(400, 'search_too_long');
}
$found = wl_search($text);
header('Content-Type: text/html; charset=UTF-8');
?><!DOCTYPE html>
<html><head><meta charset="UTF-8"/><title><?php echo wl_h(wl_t('search_results')); ?></title></head>
<body><form method="get" action="searchproducts.php"><input type="search" name="search" maxlength="<?php echo WL_SEARCH_MAX; ?>"
value="<?php echo wl_h($text); ?>"/><button type="submit"><?php echo wl_h(wl_t('search')); ?></button></form>
<h1><?php echo wl_h(wl_t('search_results')); ?></h1>
<?php if ($found) { wl_product_list($found); } else { echo '<p>', wl_h(wl_t('search_none')), '</p>'; } ?>
<p><a href="index.php"><?php echo wl_h(wl_t('back_to_store')); ?></a></p></body></html>
