<?php defined('WL_STORE') or exit;
// The payments that match no order, then the recorded orders, newest first, a page at a time.

$size = wl_log_config('page_size');
$ids = wl_order_ids();
$pages = max(1, intdiv(count($ids) + $size - 1, $size));
$page = wl_int_param('page', 1, $pages);
$page = $page === null ? 1 : $page;

wl_log_page_start(wl_t('log_title'));
echo wl_log_logout_form();
$unmatched = wl_unmatched_payments();
if ($unmatched) {
    echo '<h2 class="wl_log_unmatched">', wl_h(wl_t('log_unmatched')), '</h2><table class="wl_log_unmatched"><tr><th>',
         wl_h(wl_t('log_date')), '</th><th>', wl_h(wl_t('log_gateway')), '</th><th>', wl_h(wl_t('log_transaction')),
         '</th><th>', wl_h(wl_t('order_total')), '</th><th>', wl_h(wl_t('order_number')), '</th><th></th></tr>';
    foreach ($unmatched as $payment) {
        echo '<tr><td>', wl_h(gmdate('Y-m-d H:i', $payment['received'])), '</td><td>', wl_h($payment['gateway']),
             '</td><td>', wl_h($payment['transaction']), '</td><td>',
             wl_h(wl_amount_text($payment['amount']) . ' ' . $payment['currency']), '</td><td>',
             wl_h($payment['order'] === '' ? '-' : $payment['order']), '</td><td>',
             wl_h(wl_t('unmatched_' . $payment['reason'])), '</td></tr>';
    }
    echo '</table>';
}
echo '<p><a href="transactionlog.php?csv=1">', wl_h(wl_t('log_csv')), '</a></p>',
     '<table class="wl_log_orders"><tr><th>', wl_h(wl_t('log_date')), '</th><th>', wl_h(wl_t('order_number')),
     '</th><th>', wl_h(wl_t('log_gateway')), '</th><th>', wl_h(wl_t('order_total')), '</th></tr>';
foreach (array_slice($ids, ($page - 1) * $size, $size) as $id) {
    $order = wl_order($id);
    if ($order === null) {
        continue;
    }
    echo '<tr><td>', wl_h(gmdate('Y-m-d H:i', $order['paid'])), '</td><td><a href="transactionlog.php?order=',
         wl_h($id), '">', wl_h($id), '</a></td><td>', wl_h($order['gateway']), '</td><td>',
         wl_h(wl_amount_text($order['total']) . ' ' . $order['currency']),
         empty($order['oversold']) ? '' : ' <span class="wl_log_oversold">' . wl_h(wl_t('log_oversold')) . '</span>',
         empty($order['late']) ? '' : ' <span class="wl_log_late">' . wl_h(wl_t('log_late')) . '</span>',
         '</td></tr>';
}
echo '</table><p class="wl_log_pages">';
for ($i = 1; $i <= $pages; ++$i) {
    echo $i === $page ? '<b>' . $i . '</b> ' : '<a href="transactionlog.php?page=' . $i . '">' . $i . '</a> ';
}
echo '</p>';
wl_log_page_end();
