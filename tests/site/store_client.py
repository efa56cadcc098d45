#!/usr/bin/env python3
"""Walks a generated PHP store as a shopper would (standard library only, one cookie jar) and
sends it hostile requests. Usage: store_client.py BASE_URL STORE_FOLDER XML_FOLDER [language].
Prints what fails and exits 1 when anything does."""
import http.cookiejar
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import urllib.error
import urllib.parse
import urllib.request
import xml.etree.ElementTree as ET

base, store, xml_folder = sys.argv[1], sys.argv[2], sys.argv[3]
language = sys.argv[4] if len(sys.argv) > 4 else "English"
failures = []


class NoRedirect(urllib.request.HTTPRedirectHandler):
    def redirect_request(self, *args, **kwargs):
        return None


jar = http.cookiejar.CookieJar()
opener = urllib.request.build_opener(urllib.request.HTTPCookieProcessor(jar), NoRedirect)


def request(path, data=None):
    body = urllib.parse.urlencode(data).encode() if data is not None else None
    try:
        with opener.open(base + path, body, timeout=30) as r:
            return r.status, r.read().decode("utf-8", "replace")
    except urllib.error.HTTPError as e:
        location = e.headers.get("Location") or ""
        return e.code, location + e.read().decode("utf-8", "replace")


def check(condition, what):
    if not condition:
        failures.append(what)


def text(node, path, default=""):
    found = node.find(path)
    return found.text or default if found is not None else default


products = {int(text(p, "internal/id")): p for p in ET.parse(os.path.join(xml_folder, "products.xml")).getroot()}
pages = ET.parse(os.path.join(xml_folder, "pages.xml")).getroot().find("pages")


def cart():
    status, body = request("controller.php?action=cart.json")
    check(status == 200, "cart.json answers %d" % status)
    return json.loads(body)


def token(product):
    status, body = request("viewitem.php?id=%d" % product)
    found = re.search(r'name="wl_token" value="([0-9a-f]+)"', body)
    return found.group(1) if found else ""


# Browsing.
status, home = request("index.php")
check(status == 200, "home answers %d" % status)
check('class="wl-page-menu"' in home and 'class="wl-categories"' in home, "home lacks its menu or categories")
with_options = next(i for i, p in products.items() if p.find("extraoptions/option") is not None)
plain = next(i for i, p in products.items() if p.find("extraoptions/option") is None and i != with_options)
group = int(text(products[with_options], "internal/groupid"))
status, page = request("viewcategory.php?id=%d" % group)
check(status == 200 and "viewitem.php?id=%d" % with_options in page, "category page lacks product %d" % with_options)
status, page = request("viewitem.php?id=%d" % with_options)
check(status == 200 and 'class="wl-option"' in page and 'class="wl-picture"' in page,
      "product page lacks options or pictures")
for p in pages.findall("page"):
    if text(p, "type") == "staticpage":
        status, page = request(urllib.parse.quote(text(p, "pagehref")))
        check(status == 200, "static page %s answers %d" % (text(p, "pagehref"), status))
title_word = re.findall(r"\w+", text(products[with_options], "information/title"))[0]
status, page = request("searchproducts.php?search=" + urllib.parse.quote(title_word.upper()))
check(status == 200 and "viewitem.php?id=%d" % with_options in page, "search misses " + title_word)
accented = [w for p in products.values() for w in re.findall(r"\w+", text(p, "information/title")) if not w.isascii()]
for word in accented[:1]:
    status, page = request("searchproducts.php?search=" + urllib.parse.quote(word))
    check(status == 200 and "viewitem.php" in page, "search misses the accented " + word)
if language == "German":
    check("Warenkorb" in request("cart.php")[1], "the German store does not speak German")

# The cart.
option = products[with_options].find("extraoptions/option")
item = option.find("items/item[2]") or option.find("items/item")
options = {"option%d" % i: text(o, "items/item/id") for i, o in
           enumerate(products[with_options].findall("extraoptions/option"))}
options["option0"] = text(item, "id")
t = token(with_options)
status, body = request("controller.php", dict(action="add", id=with_options, quantity=2, wl_token=t, **options))
check(status == 303 and "error" not in body, "adding a product with options: %d %s" % (status, body))
status, body = request("controller.php", dict(action="add", id=plain, quantity=1, wl_token=t))
check(status == 303 and body.startswith("cart.php") and "error" not in body, "adding a plain product: %d %s" % (status, body))


def price(product_id, chosen):
    p = products[product_id]
    amount = int(text(p, "pricing/yourprice", "0"))
    for i, o in enumerate(p.findall("extraoptions/option")):
        if "option%d" % i in chosen:
            for it in o.findall("items/item"):
                if text(it, "id") == chosen["option%d" % i]:
                    amount += int(text(it, "price", "0"))
    return amount


expected = price(with_options, options) * 2 + price(plain, {}) * 1
state = cart()
check(state["subtotal"] == expected, "subtotal %s, computed %d" % (state["subtotal"], expected))
if failures:
    print("\n".join(failures), state)
    sys.exit(1)
line = next(l for l in state["lines"] if l["id"] == with_options)
status, _ = request("controller.php", dict(action="update", key=line["key"], quantity=3, wl_token=t))
check(status == 303 and cart()["subtotal"] == expected + price(with_options, options), "changing a quantity fails")
before = cart()

# Hostile requests: refused or shown escaped, the cart unchanged.
long_text = "x" * 10000
hostile = [
    dict(action="add", id=with_options, quantity=1, **options),  # no token
    dict(action="add", id=999999, quantity=1, wl_token=t),
    dict(action="add", id=with_options, quantity=1, option0="9999", wl_token=t),
    dict(action="add", id=plain, quantity=0, wl_token=t),
    dict(action="add", id=plain, quantity=-1, wl_token=t),
    dict(action="add", id=plain, quantity=10 ** 9, wl_token=t),
    dict(action="add", id="../config.inc.php", quantity=1, wl_token=t),
    dict(action="add", id="/etc/passwd", quantity=1, wl_token=t),
    dict(action="add", id="<script>'", quantity=1, wl_token=t),
    dict(action="add", id=plain, quantity="<script>'", wl_token=t),
    dict(action="add", id=with_options, quantity=1, wl_token=t, **dict(options, option0="../../etc/passwd")),
    dict(action="update", key="../x", quantity=1, wl_token=t),
    dict(action="update", key=line["key"], quantity=10 ** 9, wl_token=t),
    dict(action="../../etc/passwd", wl_token=t),
]
for data in hostile:
    status, body = request("controller.php", data)
    check(status in (303, 400, 403), "hostile post %r answers %d" % (data, status))
    check(cart() == before, "hostile post %r changed the cart" % data)
for path in ["viewitem.php?id=../config.inc.php", "viewitem.php?id=999999", "viewcategory.php?id=/etc/passwd",
             "viewcategory.php?id=%3Cscript%3E", "pageincluder.php?id=../index", "searchproducts.php?search=" + long_text,
             "searchproducts.php?search=%3Cscript%3Ealert(%27x%27)%3C/script%3E", "cart.php?error=%3Cscript%3E",
             "viewitem.php?id=%d&x=%%3Cscript%%3E" % with_options,
             # Quotes, "*" and the full-text operators are words of the search, never its syntax.
             "searchproducts.php?search=%22cup*%20NEAR%20OR%20saucer%22%20-tea", "searchproducts.php?search=../../etc",
             "cart.php?step=checkout&location=../1&shipping=%3Cscript%3E'", "cart.php?step=/etc/passwd%3Cscript%3E'"]:
    status, body = request(path)
    check("<script>alert" not in body and "<script>'" not in body, "%s echoes markup" % path)
    check(status in (200, 400, 404), "%s answers %d" % (path, status))
check(cart() == before, "hostile gets changed the cart")
for folder, _, files in os.walk(os.path.join(store, "vtdata")):
    for name in files:
        if name.endswith(".php"):
            relative = os.path.relpath(os.path.join(folder, name), store)
            status, body = request(urllib.parse.quote(relative))
            check(body == "", "%s answers %d with %d bytes" % (relative, status, len(body)))

# Stock: with "stock_on_cart" the lines of one product never hold more than its stock.
shop = ET.parse(os.path.join(xml_folder, "shop.xml")).getroot().find("shop")
if text(shop, "track_stock") == "1" and text(shop, "stock_on_cart").strip() == "1":
    stock = int(text(products[with_options], "information/stocksunit"))
    other = dict(options, option0=text(option, "items/item/id"))
    first = next(l for l in cart()["lines"] if l["id"] == with_options)
    status, body = request("controller.php", dict(action="add", id=with_options, quantity=stock - first["quantity"],
                                                  wl_token=t, **other))
    check(status == 303 and "error" not in body, "filling the stock is refused: %s" % body)
    full = cart()
    status, body = request("controller.php", dict(action="update", key=first["key"], quantity=first["quantity"] + 1,
                                                  wl_token=t))
    check("cart_no_stock" in body and cart() == full, "the cart passes the stock: %s" % body)
else:
    check(False, "the store does not keep stock on the cart")

# A real browser: Chromium without a display runs the store's forms with its own cookies.
def chromium(url):
    with tempfile.TemporaryDirectory() as profile:
        return subprocess.run(["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--user-data-dir=" + profile,
                               "--virtual-time-budget=20000", "--dump-dom", url],
                              capture_output=True, text=True, timeout=120).stdout


shutil.copy(os.path.join(os.path.dirname(os.path.abspath(__file__)), "browser_cart.html"), store)
dom = chromium(base + "browser_cart.html?product=%d" % with_options)
found = re.search(r'<pre id="result">(.*?)</pre>', dom, re.S)
try:
    browser_cart = json.loads(found.group(1).replace("&quot;", '"').replace("&amp;", "&")) if found else {}
except ValueError:
    browser_cart = {}
check(browser_cart.get("count") == 2, "the browser's cart: %s" % (found.group(1) if found else dom[:300]))
for page in ["index.php", "viewitem.php?id=%d" % with_options]:
    check('class="wl-page-menu"' in chromium(base + page), "the browser does not show the menu of " + page)

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
