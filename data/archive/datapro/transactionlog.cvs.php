<?php defined('WL_STORE') or exit;
// Every recorded order as CSV, a record per order line (with the units of it that the stock no
// longer held when it was paid, "oversold"): ";" between fields, every field in double
// quotes (doubled inside), CR LF after each record, texts as plain UTF-8. A field that a
// spreadsheet would take for a formula begins with an apostrophe, so it opens as the text it is.

function wl_csv_record(array $fields)
{
    $quoted = array();
    foreach ($fields as $field) {
        $field = (string) $field;
        if ($field !== '' && strpos("=+-@\t\r", $field[0]) !== false) {
            $field = "'" . $field;
        }
        $quoted[] = '"' . str_replace('"', '""', $field) . '"';
    }
    return implode(';', $quoted) . "\r\n";
}

header('Content-Type: text/csv; charset=UTF-8');
header('Content-Disposition: attachment; filename="transactions.csv"');
echo wl_csv_record(array('order', 'date', 'gateway', 'transaction', 'productid', 'product', 'options', 'quantity',
                         'unit', 'linetotal', 'subtotal', 'shipping', 'tax', 'total', 'currency', 'location',
                         'shippingmethod', 'oversold'));
foreach (wl_order_ids() as $id) {
    $order = wl_order($id);
    if ($order === null) {
        continue;
    }
    foreach ($order['lines'] as $line) {
        echo wl_csv_record(array(
            $id, gmdate('Y-m-d H:i:s', $order['paid']), $order['gateway'], $order['transaction'], $line['id'],
            wl_plain($line['title']), wl_plain(implode(', ', $line['options'])), $line['qty'],
            wl_amount_text($line['unit']), wl_amount_text($line['total']), wl_amount_text($order['subtotal']),
            wl_amount_text($order['shipping']), wl_amount_text($order['tax']), wl_amount_text($order['total']),
            $order['currency'], wl_plain($order['location']), wl_plain($order['shippingmethod']),
            isset($line['short']) ? (int) $line['short'] : 0));
    }
}
