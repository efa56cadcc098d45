<?php defined('WL_STORE') or exit;
// One recorded order with its lines, tax, shipping and total.

$order = wl_order(is_string($_GET['order']) ? $_GET['order'] : '');
if ($order === null) {
    wl_fail(404);
}
$money = function ($hundredths) use ($order) {
    return wl_h(wl_amount_text($hundredths) . ' ' . $order['currency']);
};
wl_log_page_start(wl_t('order_number') . ' ' . $order['id']);
echo wl_log_logout_form(), '<p><a href="transactionlog.php">', wl_h(wl_t('log_back')), '</a></p>',
     '<dl class="wl_log_order"><dt>', wl_h(wl_t('log_date')), '</dt><dd>', wl_h(gmdate('Y-m-d H:i', $order['paid'])),
     '</dd><dt>', wl_h(wl_t('log_gateway')), '</dt><dd>', wl_h($order['gateway']), '</dd><dt>',
     wl_h(wl_t('log_transaction')), '</dt><dd>', wl_h($order['transaction']), '</dd><dt>',
     wl_h(wl_t('checkout_location')), '</dt><dd>', wl_h(wl_plain($order['location'])), '</dd><dt>',
     wl_h(wl_t('checkout_shipping')), '</dt><dd>', wl_h(wl_plain($order['shippingmethod'])), '</dd></dl>',
     empty($order['oversold']) ? '' : '<p class="wl_log_oversold">' . wl_h(wl_t('order_oversold')) . '</p>',
     empty($order['late']) ? '' : '<p class="wl_log_late">' . wl_h(wl_t('order_late')) . '</p>',
     '<table class="wl_log_lines"><tr><th>', wl_h(wl_t('log_product')), '</th><th>', wl_h(wl_t('log_quantity')),
     '</th><th>', wl_h(wl_t('log_unit')), '</th><th>', wl_h(wl_t('order_total')), '</th></tr>';
foreach ($order['lines'] as $line) {
    // Titles and options were stored as the store shows them, already escaped.
    echo '<tr><td>', $line['title'], $line['options'] ? ' (' . implode(', ', $line['options']) . ')' : '',
         wl_h(wl_line_short_text($line)), '</td><td>', (int) $line['qty'], '</td><td>', $money($line['unit']),
         '</td><td>', $money($line['total']), '</td></tr>';
}
foreach (array('order_subtotal' => 'subtotal', 'order_shipping' => 'shipping', 'order_tax' => 'tax',
               'order_total' => 'total') as $label => $field) {
    echo '<tr class="wl_log_sum"><td colspan="3">', wl_h(wl_t($label)), '</td><td>', $money($order[$field]),
         '</td></tr>';
}
echo '</table>';
wl_log_page_end();
