<?php defined('WL_STORE') or exit;
// Orders and units sold, kept on the shop's server under vtdata/store. Every file there begins with
// a line that ends a direct request, so the folder gives nothing away even where the web server
// has no deny rules. Writers hold one lock and write each file to a temporary name before renaming
// it over the old one; an order has a file of its own, so recording it rewrites no other order.

const WL_STORE_GUARD = "<?php exit; ?>\n";
const WL_ORDER_ID_PATTERN = '/^[0-9]{14}-[0-9a-f]{12}$/';

function wl_store_folder($sub = '')
{
    $folder = WL_VTDATA . '/store' . ($sub === '' ? '' : '/' . $sub);
    if (!is_dir($folder) && !@mkdir($folder, 0755, true) && !is_dir($folder)) {
        wl_store_unwritable($folder);
    }
    return $folder;
}

// Ends the request when the store cannot keep its data. The web server's error log says what could
// not be written, why, and as which user PHP runs (often another one than the account that
// published the store); the visitor gets a plain page.
function wl_store_unwritable($path)
{
    $error = error_get_last();
    $user = function_exists('posix_geteuid') && function_exists('posix_getpwuid')
        ? (posix_getpwuid(posix_geteuid())['name'] ?? (string) posix_geteuid()) : get_current_user();
    error_log('Wareloom store: cannot write ' . $path . ' (' . ($error['message'] ?? 'no reason given') . '). PHP runs as "'
        . $user . '": the folder ' . WL_VTDATA . '/store must exist and let that user write.');
    wl_fail(503, 'store_unwritable');
}

function wl_store_read($path)
{
    $text = @file_get_contents($path);
    if ($text === false || strncmp($text, WL_STORE_GUARD, strlen(WL_STORE_GUARD)) !== 0) {
        return null;
    }
    $data = json_decode(substr($text, strlen(WL_STORE_GUARD)), true);
    return is_array($data) ? $data : null;
}

function wl_store_write($path, array $data)
{
    $temporary = $path . '.' . bin2hex(random_bytes(6)) . '.tmp';
    $text = WL_STORE_GUARD . json_encode($data, JSON_UNESCAPED_UNICODE | JSON_UNESCAPED_SLASHES);
    if (@file_put_contents($temporary, $text, LOCK_EX) !== strlen($text) || !@rename($temporary, $path)) {
        @unlink($temporary);
        wl_store_unwritable($path);
    }
}

// Runs $work while holding the store's lock and answers what it answers.
function wl_store_locked(callable $work)
{
    $lock = @fopen(wl_store_folder() . '/lock.php', 'c+');
    if ($lock === false || !flock($lock, LOCK_EX)) {
        wl_store_unwritable(wl_store_folder() . '/lock.php');
    }
    if (fstat($lock)['size'] === 0) {
        fwrite($lock, WL_STORE_GUARD);
    }
    try {
        return $work();
    } finally {
        flock($lock, LOCK_UN);
        fclose($lock);
    }
}

function wl_order_id_valid($id)
{
    return is_string($id) && preg_match(WL_ORDER_ID_PATTERN, $id) === 1;
}

function wl_new_order_id()
{
    return gmdate('YmdHis') . '-' . bin2hex(random_bytes(6));
}

function wl_order_path($kind, $id)
{
    return wl_order_id_valid($id) ? wl_store_folder($kind) . '/' . $id . '.php' : null;
}

// The ids of the orders of a folder ("orders", "pending"), each with its file's path.
function wl_store_orders($kind, $sorting = SCANDIR_SORT_ASCENDING)
{
    $folder = wl_store_folder($kind);
    $found = array();
    foreach (scandir($folder, $sorting) as $name) {
        if (substr($name, -4) === '.php' && wl_order_id_valid(substr($name, 0, -4))) {
            $found[substr($name, 0, -4)] = $folder . '/' . $name;
        }
    }
    return $found;
}

// An order made at checkout, waiting for its gateway's word, and the units it holds: the stock
// left, less the units that other checkouts hold, must still have them (under the lock, so that two
// checkouts never take the same units). A hold lasts WL_HOLD_MINUTES and ends sooner when the
// shopper changes the cart or checks out again, so no shopper can keep others from the stock for
// long; the pending order stays to record a payment that still comes. $released: the shopper's
// earlier checkouts, which this one takes the place of; $dropped: those among them that the store
// forgets, so that one shopper's checkouts do not pile up. Answers false when the stock is short.
function wl_pending_save(array $order, array $released, array $dropped)
{
    return wl_store_locked(function () use ($order, $released, $dropped) {
        wl_pending_expire();
        $holds = wl_holds_without($released);
        $held = array();
        foreach ($holds as $hold) {
            foreach ($hold['units'] as $product => $units) {
                $held[$product] = (isset($held[$product]) ? $held[$product] : 0) + $units;
            }
        }
        $records = wl_stock_records();
        $tracked = array();
        foreach (wl_order_units($order['lines']) as $id => $units) {
            $product = wl_product($id);
            $left = $product === null ? null : wl_stock_units_left($records, $product);
            if ($left !== null && $units + (isset($held[$id]) ? $held[$id] : 0) > $left) {
                wl_holds_save($holds);
                return false;
            }
            if ($left !== null) {
                $tracked[$id] = $units;
            }
        }
        if ($tracked) {
            $holds[$order['id']] = array('until' => time() + WL_HOLD_MINUTES * 60, 'units' => $tracked);
        }
        wl_holds_save($holds);
        foreach ($dropped as $id) {
            $path = wl_order_path('pending', $id);
            if ($path !== null) {
                @unlink($path);
            }
        }
        wl_store_write(wl_order_path('pending', $order['id']), $order);
        return true;
    });
}

// The units of an order's lines by product id.
function wl_order_units(array $lines)
{
    $units = array();
    foreach ($lines as $line) {
        $units[$line['id']] = (isset($units[$line['id']]) ? $units[$line['id']] : 0) + $line['qty'];
    }
    return $units;
}

// The checkouts' holds that are still running, by order id, leaving out those of the orders
// $released (the caller holds the lock). There are never more than the stock has units.
function wl_holds_without(array $released)
{
    $state = wl_store_read(wl_store_folder() . '/holds.php');
    $holds = array();
    $now = time();
    foreach ($state === null ? array() : $state['holds'] as $id => $hold) {
        if ($hold['until'] >= $now && !in_array((string) $id, $released, true)) {
            $holds[(string) $id] = $hold;
        }
    }
    return $holds;
}

function wl_holds_save(array $holds)
{
    wl_store_write(wl_store_folder() . '/holds.php', array('holds' => (object) $holds));
}

// Ends the holds of the orders given (a shopper's checkouts once the cart changed).
function wl_holds_release(array $ids)
{
    wl_store_locked(function () use ($ids) {
        wl_holds_save(wl_holds_without($ids));
    });
}

// A payment of the order is on its way (PayPal holds it back): its hold lasts as long as the order
// waits for its payment, and only the notification of the transaction $transaction, which PayPal
// gave the store for it, records it.
function wl_pending_awaits($id, $transaction)
{
    wl_store_locked(function () use ($id, $transaction) {
        $path = wl_order_path('pending', $id);
        $pending = $path === null ? null : wl_store_read($path);
        if ($pending === null) {
            return;
        }
        $made = filemtime($path);
        $pending['awaits'] = wl_transaction_id($transaction);
        wl_store_write($path, $pending);
        @touch($path, $made);
        $holds = wl_holds_without(array());
        if (isset($holds[$id])) {
            $holds[$id]['until'] = $made + WL_PENDING_HOURS * 3600;
            wl_holds_save($holds);
        }
    });
}

// Forgets a checkout that never reached its gateway, so that it holds no units.
function wl_pending_drop($id)
{
    wl_store_locked(function () use ($id) {
        $path = wl_order_path('pending', $id);
        if ($path !== null) {
            @unlink($path);
        }
        wl_holds_save(wl_holds_without(array($id)));
    });
}

// Removes the checkouts older than WL_PENDING_KEEP_DAYS (the caller holds the lock): a payment
// that comes later than WL_PENDING_HOURS is still recorded, marked late, until then. The folder is
// looked through at most once an hour, so abandoned checkouts cost a checkout or a notification
// nothing. A pending file's time is the checkout's.
function wl_pending_expire()
{
    $marker = wl_store_folder() . '/expired.php';
    $last = @filemtime($marker);
    if ($last !== false && time() - $last < 3600 && $last <= time()) {
        return;
    }
    if (@file_put_contents($marker, WL_STORE_GUARD) === false) {
        return;
    }
    $oldest = time() - WL_PENDING_KEEP_DAYS * 86400;
    foreach (wl_store_orders('pending') as $path) {
        if (@filemtime($path) < $oldest) {
            @unlink($path);
        }
    }
}

function wl_pending_order($id)
{
    $path = wl_order_path('pending', $id);
    return $path === null ? null : wl_store_read($path);
}

function wl_order($id)
{
    $path = wl_order_path('orders', $id);
    return $path === null ? null : wl_store_read($path);
}

// The ids of the recorded orders, newest first.
function wl_order_ids()
{
    return array_keys(wl_store_orders('orders', SCANDIR_SORT_DESCENDING));
}

// A gateway's amount in its one canonical form ("12.30", "0.05": no leading zeros, exactly the
// store's two decimals) as hundredths; null for anything else. A signature over fields run
// together ("secret" + sale + total) signs "12345" + "05.75" as it signs "1234" + "505.75": only one
// way of reading an amount lets a signed word name one payment.
function wl_hundredths($text)
{
    if (!is_string($text) || !preg_match('/^(0|[1-9][0-9]{0,11})\.([0-9]{2})$/', $text, $m)) {
        return null;
    }
    return intval($m[1]) * 100 + intval($m[2]);
}

function wl_amount_text($hundredths)
{
    return sprintf('%d.%02d', intdiv($hundredths, 100), $hundredths % 100);
}

// A gateway's transaction id as the store binds it: without surrounding blanks, and a number
// without leading zeros, so that one transaction written two ways is one.
function wl_transaction_id($transaction)
{
    $id = trim(is_string($transaction) ? $transaction : '');
    if (preg_match('/^[0-9]+$/', $id)) {
        $id = ltrim($id, '0');
        $id = $id === '' ? '0' : $id;
    }
    return $id;
}

// Records a pending order as paid when the gateway's confirmed amount, currency and order match it
// and the gateway's transaction paid no order before: the transaction is kept with the order it
// paid, and so is the signature ($signed) of the gateway's word, so a signed word that another
// order's id, or another split of its signed fields, was put into records nothing. $bound false: a
// test transaction, whose id the gateway repeats, binds no order. Units that the stock no longer
// holds are sold all the same (the money is taken) and the order says how many each line is short;
// a payment that comes after WL_PENDING_HOURS is recorded too, marked late. Answers true only the
// first time: a repeated or mismatching confirmation changes nothing.
function wl_order_confirm($id, $gateway, $amount, $currency, $transaction, $bound = true, $signed = '')
{
    $transaction = wl_transaction_id($transaction);
    $recorded = wl_store_locked(function () use ($id, $gateway, $amount, $currency, $transaction, $bound, $signed) {
        $path = wl_order_path('pending', $id);
        $pending = wl_pending_order($id);
        $used = wl_transaction_path($gateway, $transaction);
        $usedSignature = $signed === '' ? null : wl_transaction_path($gateway, 'signed ' . strtoupper($signed));
        if ($pending === null || wl_order($id) !== null || $pending['gateway'] !== $gateway
            || wl_hundredths($amount) !== $pending['total'] || !is_string($currency)
            || strcasecmp($currency, $pending['currency']) !== 0 || $transaction === ''
            || (isset($pending['awaits']) && $pending['awaits'] !== $transaction)
            || ($bound && (wl_store_read($used) !== null
                           || ($usedSignature !== null && wl_store_read($usedSignature) !== null)))) {
            return null;
        }
        $order = $pending;
        unset($order['released'], $order['awaits']);
        $order['status'] = 'paid';
        $order['paid'] = time();
        $order['transaction'] = substr(preg_replace('/[^A-Za-z0-9._-]/', '', $transaction), 0, 64);
        list($soldOut, $short) = wl_stock_sell($order['lines']);
        foreach ($short as $index => $units) {
            $order['lines'][$index]['short'] = $units;
        }
        $order['oversold'] = !empty($short);
        $order['late'] = @filemtime($path) < time() - WL_PENDING_HOURS * 3600;
        wl_store_write(wl_order_path('orders', $id), $order);
        if ($bound) {
            wl_store_write($used, array('gateway' => $gateway, 'order' => $id));
            if ($usedSignature !== null) {
                wl_store_write($usedSignature, array('gateway' => $gateway, 'order' => $id));
            }
        }
        @unlink($path);
        wl_holds_save(wl_holds_without(array($id)));
        return array($order, $soldOut);
    });
    if ($recorded === null) {
        return false;
    }
    list($order, $soldOut) = $recorded;
    if ($order['late']) {
        error_log('Wareloom store: order ' . $order['id'] . ' was paid after its checkout had expired; it is recorded as late.');
    }
    wl_order_mail($order);
    if ($soldOut) {
        require_once WL_DATAPRO . '/outofstocknotice.inc.php';
        wl_out_of_stock_notice($soldOut);
    }
    return true;
}

// Where a gateway's transaction keeps the order it paid: a file named by a digest of both, so that
// any transaction id the gateway sends makes a safe name.
function wl_transaction_path($gateway, $transaction)
{
    return wl_store_folder('transactions') . '/' . hash('sha256', $gateway . "\n" . $transaction) . '.php';
}

// The store's stock of a tracked product: the count at the last fetch and the units sold since.
// The count follows the published data whenever the owner publishes another figure; the units
// sold are kept through a republication.
function wl_stock_record(array $records, array $product)
{
    $id = (string) $product['id'];
    $record = isset($records[$id]) ? $records[$id] : null;
    if ($record === null || $record['base'] !== $product['stock']) {
        $record = array('base' => $product['stock'], 'count' => $product['stock'],
                        'sold' => $record === null ? 0 : $record['sold']);
    }
    return $record;
}

function wl_stock_records()
{
    $state = wl_store_read(wl_store_folder() . '/stock.php');
    return $state === null ? array() : $state['products'];
}

// Every tracked product's stock record, by product id.
function wl_stock_state()
{
    $records = wl_stock_records();
    $merged = array();
    foreach (wl_be_all_products() as $product) {
        if ($product['stock'] !== null) {
            $merged[(string) $product['id']] = wl_stock_record($records, $product);
        }
    }
    return $merged;
}

function wl_stock_save(array $records)
{
    wl_store_write(wl_store_folder() . '/stock.php', array('products' => $records));
}

// What is left of a product by the stock records: its count less the units sold since; null when
// not tracked.
function wl_stock_units_left(array $records, array $product)
{
    if ($product['stock'] === null) {
        return null;
    }
    $record = wl_stock_record($records, $product);
    return $record['count'] - $record['sold'];
}

// What is left of a product, as the request first read the stock.
function wl_stock_left(array $product)
{
    static $records = null;
    if ($records === null) {
        $records = wl_stock_records();
    }
    return wl_stock_units_left($records, $product);
}

// Adds an order's units to the units sold (the caller holds the lock). Answers the products that
// this order sold out, and by line the units that were no longer in stock.
function wl_stock_sell(array $lines)
{
    $records = wl_stock_records();
    $soldOut = array();
    $short = array();
    foreach ($lines as $index => $line) {
        $product = wl_product($line['id']);
        $before = $product === null ? null : wl_stock_units_left($records, $product);
        if ($before === null) {
            continue;
        }
        $id = (string) $product['id'];
        $records[$id] = wl_stock_record($records, $product);
        $records[$id]['sold'] += $line['qty'];
        if ($before > 0 && $before - $line['qty'] <= 0) {
            $soldOut[$id] = $line['title'];
        }
        if ($before < $line['qty']) {
            $short[$index] = $line['qty'] - max(0, $before);
        }
    }
    wl_stock_save($records);
    return array($soldOut, $short);
}

// The stock script's reply; the units sold move into the count, so a repeated fetch answers the
// same remaining count and a reply lost on the way loses no sale.
function wl_stock_fetch()
{
    return wl_store_locked(function () {
        $records = wl_stock_state();
        $reply = "productid\tstock\tsold\n";
        foreach ($records as $id => $record) {
            $reply .= $id . "\t" . $record['count'] . "\t" . $record['sold'] . "\n";
            $records[$id]['count'] -= $record['sold'];
            $records[$id]['sold'] = 0;
        }
        wl_stock_save($records);
        return $reply;
    });
}

// Mail to the owner's address of a setting; shopper text goes only into the body.
function wl_owner_mail($addressKey, $subjectKey, $body)
{
    $to = wl_plain((string) wl_config($addressKey, ''));
    if (filter_var($to, FILTER_VALIDATE_EMAIL) === false) {
        return false;
    }
    $subject = str_replace(array("\r", "\n"), ' ', wl_plain((string) wl_config($subjectKey, '')));
    $headers = array('Content-Type' => 'text/plain; charset=UTF-8');
    $from = wl_plain((string) wl_config('servermail', ''));
    if (filter_var($from, FILTER_VALIDATE_EMAIL) !== false) {
        $headers['From'] = $from;
    }
    return mail($to, '=?UTF-8?B?' . base64_encode($subject) . '?=', $body, $headers);
}

function wl_order_mail(array $order)
{
    if (!wl_config('transaction_log')) {
        return;
    }
    $text = wl_t('order_mail_intro') . "\n\n" . (empty($order['late']) ? '' : wl_t('order_late') . "\n\n")
        . (empty($order['oversold']) ? '' : wl_t('order_oversold') . "\n\n")
        . wl_t('order_number') . ': ' . $order['id'] . "\n";
    foreach ($order['lines'] as $line) {
        $text .= $line['qty'] . ' x ' . wl_plain($line['title']);
        foreach ($line['options'] as $option) {
            $text .= ' (' . wl_plain($option) . ')';
        }
        $text .= ' = ' . wl_amount_text($line['total']) . wl_line_short_text($line) . "\n";
    }
    $text .= wl_t('order_total') . ': ' . wl_amount_text($order['total']) . ' ' . $order['currency'] . "\n";
    wl_owner_mail('transactionemail', 'transactionsubject', $text);
}

// The mark of an order line that the stock did not hold: " (Oversold: 2)"; nothing for others.
function wl_line_short_text(array $line)
{
    return empty($line['short']) ? '' : ' (' . wl_t('log_oversold') . ': ' . (int) $line['short'] . ')';
}
