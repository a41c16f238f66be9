-- Chest prizes, one row per chest index (nine entries per list: one per chest of the large room).
-- Tokens: "WEA..." a ready-made weapon, "COL..." a brush colour (both by their shop button's item name),
-- anything else a number of coins. Each chest weapon ("CHEST" on its button) is in one list, and no other
-- feature hands it out. The lists after the loop hold coins only, for when every item of the first list
-- is won.
INSERT INTO Prize (prizeContent, prizeContentAfterLoop) VALUES
    ('50, 100, Weapon_Sword, 75, 150, 50, Color_Gold, 100, 200', '50, 100, 75, 150, 50, 250, 100, 75, 200'),
    ('75, Weapon_Hammer, 100, 50, Color_Pink, 150, 75, 100, 250', '75, 100, 50, 150, 75, 100, 250, 50, 300'),
    ('100, 50, 150, Weapon_Spear, 75, 100, 200, Color_Cyan, 50', '100, 50, 150, 75, 100, 200, 50, 300, 75'),
    ('Weapon_Trident, 100, 75, 150, 50, Color_Purple, 200, 100, 75', '100, 75, 150, 50, 200, 100, 75, 300, 150'),
    ('150, 75, 100, Weapon_Bazooka, 200, 50, 100, Color_Orange, 250', '150, 75, 100, 200, 50, 100, 250, 75, 300'),
    ('100, 200, 75, 150, Color_Navy, 100, 50, 125, 300', '100, 200, 75, 150, 100, 50, 300, 150, 400');

-- The get-it-or-lose-it sequence of ready-made weapons, in unlock order, by their weapon button's item name.
-- Only the weapons whose button says "WIN IT": a chest or boss weapon handed out here first would turn
-- into coins in its chest and make its caption a lie.
INSERT INTO ProgressionUnlock (itemName) VALUES
    ('Weapon_Bow'),
    ('Weapon_Pistol'),
    ('Weapon_Laser');
